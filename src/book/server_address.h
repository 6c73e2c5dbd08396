#pragma once
// Where an office keeps its shared book: a PostgreSQL server named by a URL of the form
// postgresql://user@host:port/database, as libpq writes it. The URL never holds the
// password: libpq takes it from ~/.pgpass or PGPASSWORD, so it is neither typed on a
// command line, where every user of the machine can read it, nor kept in a file of ours.
#include <optional>
#include <string>
#include <string_view>

namespace hakobune {

struct ServerAddress {
  std::string user;
  std::string host;  // a name, an address, or the folder of a Unix socket
  std::string port;  // empty: libpq's default
  std::string database;
  std::string sslmode;  // empty: libpq's default
  // The PostgreSQL schema that holds the book's tables, exactly as named (?schema=); every
  // statement names it, so the book is the same for every desk whatever its search_path.
  std::string schema = "public";

  friend bool operator==(const ServerAddress&, const ServerAddress&) = default;
};

enum class AddressProblem {
  kNone,
  kNotPostgresql,     // not postgresql:// or postgres://
  kHoldsPassword,     // user:password@ — refused, and the URL is never repeated back
  kNoDatabase,        // no /database
  kBadPort,           // not a number from 1 to 65535
  kBadEncoding,       // a broken %XX
  kUnknownParameter,  // a ?name=value other than host, sslmode or schema
  kBadSchema,         // ?schema= empty, not UTF-8, with a NUL, or longer than the server keeps
};

struct ParsedAddress {
  std::optional<ServerAddress> address;
  AddressProblem problem = AddressProblem::kNone;
};

// Reads the URL; user, host and database may be %-encoded (a socket folder as %2Ftmp%2Fpg),
// and ?host=/folder names a socket folder too. ?schema=name names the schema of the book's
// tables (taken as written, capitals and spaces included); without it the book is in public.
ParsedAddress ParseServerAddress(std::string_view url);

// How the window names the book: host/database/schema.
std::string ShownPlace(const ServerAddress& address);

}  // namespace hakobune
