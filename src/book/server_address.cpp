#include "book/server_address.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "base/utf8.h"

namespace hakobune {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Decoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

bool ValidPort(std::string_view port) {
  int value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  return error == std::errc() && end == port.data() + port.size() && value >= 1 && value <= 65535;
}

// The server keeps 63 bytes of a name and silently drops the rest, which would put the book
// in a schema other than the one named. The name goes into statements only as a quoted
// identifier, where any character but NUL may stand.
bool ValidSchema(std::string_view schema) {
  return !schema.empty() && schema.size() <= 63 && schema.find('\0') == std::string_view::npos &&
         DecodeUtf8(schema).ok();
}

ParsedAddress Problem(AddressProblem problem) { return {std::nullopt, problem}; }

}  // namespace

// Read by hand rather than by libpq's PQconninfoParse or QUrl: the core links neither, libpq
// refuses ?schema= and takes a password, and the shell's message names the rule broken.
ParsedAddress ParseServerAddress(std::string_view url) {
  std::string_view rest;
  for (std::string_view scheme : {"postgresql://", "postgres://"}) {
    if (url.starts_with(scheme)) rest = url.substr(scheme.size());
  }
  if (rest.empty()) return Problem(AddressProblem::kNotPostgresql);

  std::string_view query;
  if (const std::size_t at = rest.find('?'); at != std::string_view::npos) {
    query = rest.substr(at + 1);
    rest = rest.substr(0, at);
  }
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos || slash + 1 == rest.size()) return Problem(AddressProblem::kNoDatabase);
  std::string_view authority = rest.substr(0, slash);
  const std::string_view database = rest.substr(slash + 1);

  std::string_view user;
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    user = authority.substr(0, at);
    authority = authority.substr(at + 1);
    if (user.find(':') != std::string_view::npos) return Problem(AddressProblem::kHoldsPassword);
  }
  std::string_view host = authority, port;
  // [::1]:5432 keeps its colons inside the brackets.
  const std::size_t bracket = authority.rfind(']');
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (!ValidPort(port)) return Problem(AddressProblem::kBadPort);
  }
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);

  ServerAddress address;
  const std::optional<std::string> decoded_user = Decoded(user), decoded_host = Decoded(host),
                                   decoded_database = Decoded(database);
  if (!decoded_user || !decoded_host || !decoded_database) return Problem(AddressProblem::kBadEncoding);
  address.user = *decoded_user;
  address.host = *decoded_host;
  address.port = std::string(port);
  address.database = *decoded_database;

  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const std::size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    const std::optional<std::string> value =
        Decoded(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
    if (!value) return Problem(AddressProblem::kBadEncoding);
    if (name == "host") {
      address.host = *value;
    } else if (name == "sslmode") {
      // Only libpq's own words: the value goes into the connection settings.
      static constexpr std::string_view kModes[] = {"disable", "allow",     "prefer",
                                                    "require", "verify-ca", "verify-full"};
      if (std::find(std::begin(kModes), std::end(kModes), *value) == std::end(kModes))
        return Problem(AddressProblem::kUnknownParameter);
      address.sslmode = *value;
    } else if (name == "schema") {
      if (!ValidSchema(*value)) return Problem(AddressProblem::kBadSchema);
      address.schema = *value;
    } else {
      // password= among them: refused like user:password@.
      return Problem(name == "password" ? AddressProblem::kHoldsPassword : AddressProblem::kUnknownParameter);
    }
  }
  return {address, AddressProblem::kNone};
}

std::string ShownPlace(const ServerAddress& address) {
  return (address.host.empty() ? std::string("localhost") : address.host) + "/" + address.database + "/" +
         address.schema;
}

}  // namespace hakobune
