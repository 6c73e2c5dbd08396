#pragma once
// What differs between the two engines that hold the book, in one place: SQLite for the
// file beside kankyo.txt, PostgreSQL for a book an office shares. Every other statement of
// the book is the same text on both.
#include <cstddef>

namespace hakobune {

enum class BookEngine { kSqlite, kPostgresql };

struct BookDialect {
  const char* driver;     // the Qt SQL driver
  const char* id_column;  // the type of entries.id: a number the engine gives each new row
  const char* now;        // the local time as "YYYY-MM-DD HH:MM:SS"
  // Where the schema version is kept: SQLite's user_version; on the server, a table of its
  // own, made before the first migration. {book_schema} and {entries} are the tables in
  // the book's schema; a ? is the schema's name, bound as a value.
  const char* version_kept;  // gives 1 when the version can be read
  const char* read_version;
  const char* write_version;  // %1: the version
  const char* create_version_store[2];
  // How many tables the database holds, to tell an empty database from one that is not ours.
  const char* table_count;
  // Taken in the migration's transaction so that two desks connecting for the first time
  // at once do not both create the tables; none where the engine's own lock does it.
  const char* migration_lock;
  // Taken by an import or a copy, which look for the book's duplicates before they write:
  // two at once on a server would each miss the other's rows. SQLite's single writer
  // already keeps them apart.
  const char* import_lock;
  // Taken by a single add, edit or removal: shared among them, so desks editing at once do
  // not wait for each other, but apart from an import's, which would otherwise count a
  // destination as missing while another desk adds it, or update one another desk removes.
  const char* edit_lock;
  // Said at the start of an import or a copy's transaction: it may wait longer for other
  // desks and run longer than a single change, and its lookups keep to the index however
  // small the table was when the work began.
  const char* long_work[3];
  // New entries written by one statement, and names and telephones looked for by one: one
  // round trip for many. Qt's SQLite driver looks up each value's name among all of the
  // statement's, so there a statement's cost grows with the square of its values; on the
  // server each round trip costs, and a statement may hold 65,535 values.
  std::size_t rows_per_insert;
  std::size_t pairs_per_lookup;
  // Put after a text column in ORDER BY so that texts sort by their characters' numbers on
  // both engines, as the window's list sorts them, whatever the database's collation.
  const char* by_characters;
};

const BookDialect& DialectOf(BookEngine engine);

}  // namespace hakobune
