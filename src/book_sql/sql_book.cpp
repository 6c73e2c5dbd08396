#include "book_sql/sql_book.h"
#include "book_sql/sql_book_internals.h"

#include <QAtomicInteger>
#include <QRegularExpression>
#include <QVariant>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>

#include "book/reading.h"

namespace hakobune {

namespace {

// The columns of an entry after its id, in the order every statement below uses; the
// version follows them.
constexpr char kColumns[] =
    "postal_code, telephone, address, name, item_name, handling, time_band, cool, company, note, reading, name_order, "
    "created, changed, last_printed";
constexpr char kSelectEntry[] =
    "SELECT id, postal_code, telephone, address, name, item_name, handling, time_band, cool, company, note, reading, "
    "created, changed, last_printed, version FROM {entries}";
// What tells destinations apart, for looking them up.
constexpr char kSelectKey[] = "SELECT id, name, telephone FROM {entries}";
constexpr char kFieldsSet[] =
    "postal_code = ?, telephone = ?, address = ?, name = ?, item_name = ?, handling = ?, time_band = ?, cool = ?, "
    "company = ?, note = ?, reading = ?, name_order = ?";
constexpr int kBoundFields = 12;
// One row of values for a new entry, dated now.
constexpr char kNewRow[] = "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, {now}, {now}, '')";
// Ids read again in one statement: far below the values either engine takes in one.
constexpr std::size_t kIdsPerRead = 500;

// Each step brings the schema from the version before it to its own; a new book goes
// through them all, so that both engines and every old book end with the same tables.
struct Migration {
  int to_version;
  std::vector<const char*> statements;
};
const Migration kMigrations[] = {
    {1,
     {"CREATE TABLE {entries} (id {id}, postal_code TEXT NOT NULL, telephone TEXT NOT NULL, address TEXT NOT NULL, "
      "name TEXT NOT NULL, item_name TEXT NOT NULL, handling INTEGER NOT NULL, time_band INTEGER NOT NULL, "
      "cool INTEGER NOT NULL, created TEXT NOT NULL, changed TEXT NOT NULL)"}},
    // The company line, the note and the last-printed date.
    {2,
     {"ALTER TABLE {entries} ADD COLUMN company TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE {entries} ADD COLUMN note TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE {entries} ADD COLUMN last_printed TEXT NOT NULL DEFAULT ''",
      "CREATE INDEX entries_name_telephone ON {entries} (name, telephone)"}},
    // The version each change moves up, so that desks sharing a book do not overwrite each
    // other's changes.
    {3, {"ALTER TABLE {entries} ADD COLUMN version BIGINT NOT NULL DEFAULT 1"}},
    // The name's reading, and the name's place in the syllabary's order, which the program
    // works out from the reading (FillNameOrder) since neither engine can.
    {4,
     {"ALTER TABLE {entries} ADD COLUMN reading TEXT NOT NULL DEFAULT ''",
      "ALTER TABLE {entries} ADD COLUMN name_order TEXT NOT NULL DEFAULT ''"}},
    // The history of printed waybills: each a snapshot of what was printed. The
    // destination's fields, the item and the marks are written out beside the snapshot for
    // the history's list, its search and its CSV; the key names a record on every desk.
    {5,
     {"CREATE TABLE {history} (id {id}, record_key TEXT NOT NULL UNIQUE, printed_at TEXT NOT NULL, "
      "outcome INTEGER NOT NULL, destination_postal_code TEXT NOT NULL, destination_telephone TEXT NOT NULL, "
      "destination_address TEXT NOT NULL, destination_name TEXT NOT NULL, sender_name TEXT NOT NULL, "
      "delivery_date TEXT NOT NULL, item_name TEXT NOT NULL, time_band INTEGER NOT NULL, handling INTEGER NOT NULL, "
      "cool INTEGER NOT NULL, captions TEXT NOT NULL, sizes TEXT NOT NULL, face TEXT NOT NULL, "
      "offset_twips INTEGER NOT NULL, printer TEXT NOT NULL, user_name TEXT NOT NULL, host TEXT NOT NULL, "
      "book_entry BIGINT, reprint_of TEXT NOT NULL, tracking_number TEXT NOT NULL)",
      "CREATE INDEX print_history_printed_at ON {history} (printed_at)"}},
    // The print position down, which each printer keeps beside the one across.
    {6, {"ALTER TABLE {history} ADD COLUMN offset_down_twips INTEGER NOT NULL DEFAULT 0"}},
};
constexpr int kNameOrderVersion = 4;
static_assert(std::size(kMigrations) == kBookSchemaVersion);

void BindEntry(QSqlQuery& query, const BookEntry& entry, int first = 0) {
  int i = first;
  for (const std::u16string* text :
       {&entry.postal_code, &entry.telephone, &entry.address, &entry.name, &entry.item_name})
    query.bindValue(i++, QString::fromStdU16String(*text));
  for (int option : {entry.handling, entry.time_band, entry.cool}) query.bindValue(i++, option);
  query.bindValue(i++, QString::fromStdU16String(entry.company));
  query.bindValue(i++, QString::fromStdU16String(entry.note));
  query.bindValue(i++, QString::fromStdU16String(entry.reading));
  query.bindValue(i++, QString::fromStdU16String(NameOrderKey(entry)));
}

BookEntry EntryOf(const QSqlQuery& row) {
  BookEntry entry;
  entry.id = row.value(0).toLongLong();
  int i = 1;
  for (std::u16string* text : {&entry.postal_code, &entry.telephone, &entry.address, &entry.name, &entry.item_name})
    *text = row.value(i++).toString().toStdU16String();
  for (int* option : {&entry.handling, &entry.time_band, &entry.cool}) *option = row.value(i++).toInt();
  for (std::u16string* text :
       {&entry.company, &entry.note, &entry.reading, &entry.created, &entry.changed, &entry.last_printed})
    *text = row.value(i++).toString().toStdU16String();
  entry.version = row.value(i).toLongLong();
  return entry;
}

// A quoted identifier may hold any character but NUL (which no name from the URL has), a
// double quote written twice; the name is then exactly as given, capitals included.
QString QuotedQualifier(const QString& schema) {
  if (schema.isEmpty()) return {};
  return u'"' + QString(schema).replace(u'"', QStringLiteral("\"\"")) + QStringLiteral("\".");
}

QString NewConnectionName() {
  static QAtomicInteger<int> count;
  return QStringLiteral("hakobune-book-%1").arg(count.fetchAndAddRelaxed(1));
}

using DestinationKey = std::pair<QString, QString>;
DestinationKey KeyOf(const BookEntry& entry) {
  return {QString::fromStdU16String(entry.name), QString::fromStdU16String(entry.telephone)};
}

}  // namespace

SqlBook::SqlBook(BookEngine engine, QString place, const QString& schema)
    : dialect_(DialectOf(engine)),
      place_(std::move(place)),
      schema_name_(schema),
      qualifier_(QuotedQualifier(schema)),
      connection_(NewConnectionName()) {
  QSqlDatabase::addDatabase(QString::fromLatin1(dialect_.driver), connection_);
}

SqlBook::~SqlBook() {
  {
    QSqlDatabase db = Database();
    db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

void SqlBook::Open() {
  Connect();
  // Rights first: a desk missing one is told exactly which, rather than failing on the
  // first table it reads.
  CheckRights();
  // The first reads: a database that is not our book, or is of a newer program, is
  // refused before anything is written to it.
  RefuseForeignBook();
  Configure();
  Migrate();
}

void SqlBook::Reconnect() {
  Database().close();
  Open();
  connection_lost_ = false;
}

void SqlBook::Throw(const QSqlError& error) const { throw FailureOf(error); }

QString SqlBook::Statement(QString sql) const {
  // One pass: a schema's name may hold any text, "{now}" too, and is never read for markers.
  static const QRegularExpression kMarker(QStringLiteral("\\{(now|id|by_characters|entries|history|book_schema)\\}"));
  QString statement;
  qsizetype done = 0;
  for (QRegularExpressionMatchIterator it = kMarker.globalMatch(sql); it.hasNext();) {
    const QRegularExpressionMatch marker = it.next();
    statement += QStringView(sql).mid(done, marker.capturedStart() - done);
    const QStringView name = marker.capturedView(1);
    if (name == u"now")
      statement += QLatin1String(dialect_.now);
    else if (name == u"id")
      statement += QLatin1String(dialect_.id_column);
    else if (name == u"by_characters")
      statement += QLatin1String(dialect_.by_characters);
    else if (name == u"history")
      statement.append(qualifier_).append(QLatin1String("print_history"));
    else
      statement.append(qualifier_).append(name);
    done = marker.capturedEnd();
  }
  return statement.append(QStringView(sql).mid(done));
}

QSqlQuery SqlBook::Prepare(const QString& sql) {
  QSqlQuery query(Database());
  if (!query.prepare(sql)) Throw(query.lastError());
  return query;
}

void SqlBook::Exec(QSqlQuery& query) {
  if (!query.exec()) Throw(query.lastError());
}

void SqlBook::Exec(const QString& sql) {
  QSqlQuery query(Database());
  if (!query.exec(sql)) Throw(query.lastError());
}

int SqlBook::IntegerOf(const QString& sql) {
  QSqlQuery query(Database());
  if (!query.exec(sql) || !query.next()) Throw(query.lastError());
  return query.value(0).toInt();
}

void SqlBook::RefuseForeignBook() {
  // Read under the lock that a desk's first migration holds: tables another desk is making
  // at this moment would otherwise be seen without their version, as a foreign database.
  BookTransaction transaction(*this);
  if (dialect_.migration_lock) IntegerOf(Statement(QString::fromLatin1(dialect_.migration_lock)));
  const int version =
      DialectInteger(dialect_.version_kept) == 0 ? 0 : IntegerOf(Statement(QString::fromLatin1(dialect_.read_version)));
  if (version > kBookSchemaVersion)
    throw BookFailure(u"お届け先帳 " + place_.toStdU16String() +
                      u" は新しい版のプログラムで作られています。このプログラムでは開けません。");
  if (version == 0 && DialectInteger(dialect_.table_count) != 0)
    throw BookFailure(place_.toStdU16String() + u" はお届け先帳ではありません。そのまま残してあります。");
}

int SqlBook::DialectInteger(const char* sql) {
  QSqlQuery query = Prepare(Statement(QString::fromLatin1(sql)));
  // Counted in the dialect's own text, before the schema's name is put into it.
  const auto marks = std::count(sql, sql + std::char_traits<char>::length(sql), '?');
  for (int i = 0; i < marks; ++i) query.bindValue(i, schema_name_);
  Exec(query);
  if (!query.next()) Throw(query.lastError());
  const int value = query.value(0).toInt();
  query.finish();
  return value;
}

void SqlBook::TakeImportLock() {
  for (const char* sql : dialect_.long_work)
    if (sql) Exec(QString::fromLatin1(sql));
  if (dialect_.import_lock) IntegerOf(Statement(QString::fromLatin1(dialect_.import_lock)));
}

void SqlBook::TakeEditLock() {
  if (dialect_.edit_lock) IntegerOf(Statement(QString::fromLatin1(dialect_.edit_lock)));
}

void SqlBook::Migrate() {
  BookTransaction transaction(*this);
  if (dialect_.migration_lock) IntegerOf(Statement(QString::fromLatin1(dialect_.migration_lock)));
  if (DialectInteger(dialect_.version_kept) == 0) {
    for (const char* sql : dialect_.create_version_store)
      if (sql) Exec(Statement(QString::fromUtf8(sql)));
  }
  const int version = IntegerOf(Statement(QString::fromLatin1(dialect_.read_version)));
  if (version >= kBookSchemaVersion) return;
  for (const Migration& migration : kMigrations) {
    if (migration.to_version <= version) continue;
    for (const char* sql : migration.statements) Exec(Statement(QString::fromUtf8(sql)));
  }
  if (version < kNameOrderVersion) FillNameOrder();
  Exec(Statement(QString::fromLatin1(dialect_.write_version).arg(kBookSchemaVersion)));
  transaction.Commit();
}

void SqlBook::FillNameOrder() {
  QSqlQuery read = Prepare(Statement(QStringLiteral("SELECT id, name, reading FROM {entries}")));
  read.setForwardOnly(true);
  Exec(read);
  std::vector<std::pair<qlonglong, QString>> orders;
  while (read.next()) {
    BookEntry entry;
    entry.name = read.value(1).toString().toStdU16String();
    entry.reading = read.value(2).toString().toStdU16String();
    orders.emplace_back(read.value(0).toLongLong(), QString::fromStdU16String(NameOrderKey(entry)));
  }
  if (read.lastError().isValid()) Throw(read.lastError());
  read.finish();
  // Not a change of the destination: its version stays, so no desk's edit is refused for it.
  QSqlQuery update = Prepare(Statement(QStringLiteral("UPDATE {entries} SET name_order = ? WHERE id = ?")));
  for (const auto& [id, order] : orders) {
    update.bindValue(0, order);
    update.bindValue(1, id);
    Exec(update);
  }
  update.finish();
}

BookEntry SqlBook::Read(std::int64_t id) {
  QSqlQuery query = Prepare(Statement(QStringLiteral("%1 WHERE id = ?").arg(kSelectEntry)));
  query.bindValue(0, static_cast<qlonglong>(id));
  Exec(query);
  if (!query.next()) throw BookFailure(u"この宛先はほかのプログラムで削除されています。", BookFault::kConflict);
  BookEntry entry = EntryOf(query);
  query.finish();
  return entry;
}

// A change that found no row at the version it was read at: the entry was changed or
// removed elsewhere in the meantime.
void SqlBook::RefuseStale(std::int64_t id) {
  QSqlQuery query = Prepare(Statement(QStringLiteral("SELECT count(*) FROM {entries} WHERE id = ?")));
  query.bindValue(0, static_cast<qlonglong>(id));
  Exec(query);
  const bool exists = query.next() && query.value(0).toInt() > 0;
  query.finish();
  if (!exists) throw BookFailure(u"この宛先はほかのプログラムで削除されています。", BookFault::kConflict);
  throw BookFailure(kChangedElsewhere, BookFault::kConflict);
}

std::vector<BookEntry> SqlBook::All() { return Entries(std::nullopt); }

std::vector<BookEntry> SqlBook::First(std::size_t count) { return Entries(count); }

// Each piece is a query of its own that starts after the last id of the one before: no
// transaction stays open while the taker works, and a piece that meets a dropped connection
// is read again whole on a new one.
void SqlBook::Each(std::size_t chunk, const std::function<bool(std::vector<BookEntry>&)>& take) {
  for (std::int64_t after = 0;;) {
    std::vector<BookEntry> piece = Entries(std::max<std::size_t>(chunk, 1), after);
    if (piece.empty()) return;
    after = piece.back().id;
    const bool last = piece.size() < chunk;
    if (!take(piece) || last) return;
  }
}

std::vector<std::int64_t> SqlBook::IdsInOrder(ListColumn column, bool ascending) {
  // Indexed by ListColumn; the only text that goes into the statement.
  static constexpr const char* kColumnNames[] = {"name_order", "name_order", "company",     "postal_code",
                                                 "telephone",  "address",    "item_name",   "note",
                                                 "created",    "changed",    "last_printed"};
  const char* name = kColumnNames[static_cast<std::size_t>(column)];
  return Guarded(
      [&] {
        QSqlQuery query = Prepare(Statement(QStringLiteral("SELECT id FROM {entries} ORDER BY %1%2 %3, id")
                                                .arg(QLatin1String(name), QLatin1String(dialect_.by_characters),
                                                     QLatin1String(ascending ? "ASC" : "DESC"))));
        query.setForwardOnly(true);
        Exec(query);
        std::vector<std::int64_t> ids;
        while (query.next()) ids.push_back(query.value(0).toLongLong());
        if (query.lastError().isValid()) Throw(query.lastError());
        return ids;
      },
      true);
}

std::vector<BookEntry> SqlBook::Entries(std::optional<std::size_t> limit, std::int64_t after) {
  return Guarded(
      [this, limit, after] {
        QSqlQuery query = Prepare(
            Statement(QStringLiteral("%1 WHERE id > ? ORDER BY id%2").arg(kSelectEntry, limit ? " LIMIT ?" : "")));
        query.setForwardOnly(true);
        query.bindValue(0, static_cast<qlonglong>(after));
        if (limit) query.bindValue(1, static_cast<qlonglong>(*limit));
        Exec(query);
        std::vector<BookEntry> entries;
        while (query.next()) entries.push_back(EntryOf(query));
        if (query.lastError().isValid()) Throw(query.lastError());
        return entries;
      },
      true);
}

std::string SqlBook::ChangeMark() {
  return Guarded(
      [this] {
        // Adding or removing changes the count or the largest id; an edit moves a version;
        // printing moves a last-printed date.
        QSqlQuery query(Database());
        if (!query.exec(Statement(QStringLiteral("SELECT count(*), coalesce(max(id), 0), coalesce(sum(version), 0), "
                                                 "coalesce(max(last_printed), '') FROM {entries}"))) ||
            !query.next())
          Throw(query.lastError());
        return (QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                            query.value(3).toString()})
            .join(u' ')
            .toStdString();
      },
      true);
}

BookEntry SqlBook::Add(const BookEntry& entry) {
  return Guarded(
      [&] {
        BookTransaction transaction(*this);
        TakeEditLock();
        QSqlQuery insert = Prepare(
            Statement(QStringLiteral("INSERT INTO {entries} (%1) VALUES %2 RETURNING id").arg(kColumns, kNewRow)));
        BindEntry(insert, entry);
        Exec(insert);
        if (!insert.next()) Throw(insert.lastError());
        const std::int64_t id = insert.value(0).toLongLong();
        insert.finish();
        BookEntry added = Read(id);
        transaction.Commit();
        return added;
      },
      false);
}

BookEntry SqlBook::Update(const BookEntry& entry) {
  return Guarded(
      [&] {
        BookTransaction transaction(*this);
        TakeEditLock();
        QSqlQuery update = Prepare(Statement(
            QStringLiteral(
                "UPDATE {entries} SET %1, changed = {now}, version = version + 1 WHERE id = ? AND version = ?")
                .arg(kFieldsSet)));
        BindEntry(update, entry);
        update.bindValue(kBoundFields, static_cast<qlonglong>(entry.id));
        update.bindValue(kBoundFields + 1, static_cast<qlonglong>(entry.version));
        Exec(update);
        if (update.numRowsAffected() != 1) RefuseStale(entry.id);
        update.finish();
        BookEntry updated = Read(entry.id);
        transaction.Commit();
        return updated;
      },
      false);
}

void SqlBook::Remove(const BookEntry& entry) {
  Guarded(
      [&] {
        BookTransaction transaction(*this);
        TakeEditLock();
        QSqlQuery remove = Prepare(Statement(QStringLiteral("DELETE FROM {entries} WHERE id = ? AND version = ?")));
        remove.bindValue(0, static_cast<qlonglong>(entry.id));
        remove.bindValue(1, static_cast<qlonglong>(entry.version));
        Exec(remove);
        const int removed = remove.numRowsAffected();
        remove.finish();
        if (removed != 1) {
          try {
            RefuseStale(entry.id);
          } catch (const BookFailure& failure) {
            // Gone already: what the operator wanted.
            if (failure.message() != kChangedElsewhere) return;
            throw;
          }
        }
        transaction.Commit();
      },
      false);
}

std::vector<BookEntry> SqlBook::Current(std::span<const std::int64_t> ids) {
  return Guarded(
      [&] {
        std::vector<BookEntry> entries;
        // A selection larger than one statement's values is read in pieces, inside one
        // transaction so that SQLite reads every piece from the same state of the book.
        BookTransaction transaction(*this);
        for (std::size_t start = 0; start < ids.size(); start += kIdsPerRead) {
          const std::size_t count = std::min(kIdsPerRead, ids.size() - start);
          QStringList marks;
          for (std::size_t i = 0; i < count; ++i) marks << QStringLiteral("?");
          QSqlQuery query =
              Prepare(Statement(QStringLiteral("%1 WHERE id IN (%2)").arg(kSelectEntry, marks.join(u", "))));
          query.setForwardOnly(true);
          for (std::size_t i = 0; i < count; ++i)
            query.bindValue(static_cast<int>(i), static_cast<qlonglong>(ids[start + i]));
          Exec(query);
          while (query.next()) entries.push_back(EntryOf(query));
          if (query.lastError().isValid()) Throw(query.lastError());
        }
        transaction.Commit();
        return entries;
      },
      true);
}

bool SqlBook::MarkPrinted(const BookEntry& printed) {
  return Guarded(
      [&] {
        // Printing is no change of the destination: the version stays, and an edit at another
        // desk goes through. The date goes only on the content that was printed.
        QSqlQuery mark = Prepare(
            Statement(QStringLiteral("UPDATE {entries} SET last_printed = {now} WHERE id = ? AND version = ?")));
        mark.bindValue(0, static_cast<qlonglong>(printed.id));
        mark.bindValue(1, static_cast<qlonglong>(printed.version));
        Exec(mark);
        const bool marked = mark.numRowsAffected() == 1;
        mark.finish();
        return marked;
      },
      false);
}

ImportCounts SqlBook::Import(std::span<const BookEntry> entries, DuplicateChoice duplicates) {
  return Import([entries](const EntryWriter& write) { write(entries); }, duplicates);
}

// The entries come a piece at a time and each piece is looked for in the book as it comes:
// the book's own names and telephones are never held whole, and an entry an earlier piece
// added is found like any other.
ImportCounts SqlBook::Import(const EntryFeed& feed, DuplicateChoice duplicates) {
  return Guarded(
      [&] {
        BookTransaction transaction(*this);
        TakeImportLock();
        ImportCounts counts;
        feed([&](std::span<const BookEntry> piece) { ImportPiece(piece, duplicates, counts); });
        transaction.Commit();
        return counts;
      },
      false);
}

std::size_t SqlBook::CountKnown(std::span<const BookEntry> entries) {
  return Guarded(
      [&] {
        std::set<DestinationKey> kept;
        for (const BookEntry& entry : Namesakes(entries)) kept.insert(KeyOf(entry));
        return static_cast<std::size_t>(std::count_if(
            entries.begin(), entries.end(), [&kept](const BookEntry& entry) { return kept.contains(KeyOf(entry)); }));
      },
      true);
}

std::vector<BookEntry> SqlBook::Namesakes(std::span<const BookEntry> entries, bool whole) {
  std::vector<BookEntry> found;
  std::optional<QSqlQuery> full_batch;
  for (std::size_t start = 0; start < entries.size(); start += dialect_.pairs_per_lookup) {
    const std::size_t count = std::min(dialect_.pairs_per_lookup, entries.size() - start);
    if (count != dialect_.pairs_per_lookup || !full_batch) {
      // A list of values both engines read as a table with the columns column1 and column2,
      // joined through the index on name and telephone.
      QStringList pairs;
      for (std::size_t i = 0; i < count; ++i) pairs << QStringLiteral("(?, ?)");
      full_batch = Prepare(Statement(QStringLiteral("%1 JOIN (VALUES %2) AS wanted ON name = wanted.column1 AND "
                                                    "telephone = wanted.column2 ORDER BY id")
                                         .arg(whole ? kSelectEntry : kSelectKey, pairs.join(u", "))));
      full_batch->setForwardOnly(true);
    }
    for (std::size_t i = 0; i < count; ++i) {
      full_batch->bindValue(static_cast<int>(2 * i), QString::fromStdU16String(entries[start + i].name));
      full_batch->bindValue(static_cast<int>(2 * i + 1), QString::fromStdU16String(entries[start + i].telephone));
    }
    Exec(*full_batch);
    while (full_batch->next()) {
      if (whole) {
        found.push_back(EntryOf(*full_batch));
        continue;
      }
      BookEntry& key = found.emplace_back();
      key.id = full_batch->value(0).toLongLong();
      key.name = full_batch->value(1).toString().toStdU16String();
      key.telephone = full_batch->value(2).toString().toStdU16String();
    }
    if (full_batch->lastError().isValid()) Throw(full_batch->lastError());
  }
  if (full_batch) full_batch->finish();
  return found;
}

namespace {

// What a piece of an import does to the book: the entries it adds, in the order they are
// written, and the book's entries it replaces, by id.
struct ImportPlan {
  std::vector<const BookEntry*> added;
  std::vector<std::pair<qlonglong, const BookEntry*>> updated;
};

// `kept`: name and telephone of every entry of the book the piece names, with its id (the
// first when the book holds several). An entry named twice in the piece is added once:
// under Update the later one is written, otherwise the later is skipped.
ImportPlan PlanPiece(std::span<const BookEntry> piece, const std::map<DestinationKey, qlonglong>& kept,
                     DuplicateChoice duplicates, ImportCounts& counts) {
  ImportPlan plan;
  std::map<DestinationKey, std::size_t> adding;  // the place in plan.added
  for (const BookEntry& entry : piece) {
    const DestinationKey key = KeyOf(entry);
    const auto found = kept.find(key);
    const auto place = found == kept.end() ? adding.find(key) : adding.end();
    if (found == kept.end() && place == adding.end()) {
      adding.emplace(key, plan.added.size());
      plan.added.push_back(&entry);
      ++counts.added;
    } else if (duplicates == DuplicateChoice::Update) {
      if (found != kept.end())
        plan.updated.emplace_back(found->second, &entry);
      else
        plan.added[place->second] = &entry;
      ++counts.updated;
    } else {
      ++counts.skipped;
    }
  }
  return plan;
}

}  // namespace

void SqlBook::ImportPiece(std::span<const BookEntry> piece, DuplicateChoice duplicates, ImportCounts& counts) {
  std::map<DestinationKey, qlonglong> kept;
  for (const BookEntry& entry : Namesakes(piece)) kept.emplace(KeyOf(entry), entry.id);
  const ImportPlan plan = PlanPiece(piece, kept, duplicates, counts);
  InsertNew(plan.added);
  ReplaceKept(plan.updated);
}

void SqlBook::ReplaceKept(const std::vector<std::pair<qlonglong, const BookEntry*>>& updated) {
  QSqlQuery update = Prepare(Statement(
      QStringLiteral("UPDATE {entries} SET %1, changed = {now}, version = version + 1 WHERE id = ?").arg(kFieldsSet)));
  for (const auto& [id, entry] : updated) {
    BindEntry(update, *entry);
    update.bindValue(kBoundFields, id);
    Exec(update);
    // Read under the import's lock, the entry cannot have gone; should it have, the
    // import is not counted as updating what is not there.
    if (update.numRowsAffected() != 1)
      throw BookFailure(u"インポート中にお届け先帳がほかの端末で変更されました。もう一度インポートしてください。");
  }
  update.finish();
}

void SqlBook::InsertNew(const std::vector<const BookEntry*>& added) {
  std::optional<QSqlQuery> full_batch;
  for (std::size_t start = 0; start < added.size(); start += dialect_.rows_per_insert) {
    const std::size_t rows = std::min(dialect_.rows_per_insert, added.size() - start);
    // Full batches share one prepared statement; the rest gets one of its own size.
    if (rows != dialect_.rows_per_insert || !full_batch) {
      QStringList values;
      for (std::size_t row = 0; row < rows; ++row) values << QString::fromLatin1(kNewRow);
      full_batch =
          Prepare(Statement(QStringLiteral("INSERT INTO {entries} (%1) VALUES %2").arg(kColumns, values.join(u", "))));
    }
    for (std::size_t row = 0; row < rows; ++row)
      BindEntry(*full_batch, *added[start + row], static_cast<int>(row) * kBoundFields);
    Exec(*full_batch);
  }
  if (full_batch) full_batch->finish();
}

ImportCounts SqlBook::CopyIn(std::span<const BookEntry> entries) {
  return CopyIn([entries](const EntryWriter& write) { write(entries); });
}

ImportCounts SqlBook::CopyIn(const EntryFeed& feed) {
  return Guarded(
      [&] {
        BookTransaction transaction(*this);
        TakeImportLock();
        QSqlQuery insert =
            Prepare(Statement(QStringLiteral("INSERT INTO {entries} (%1) VALUES (%2) RETURNING id")
                                  .arg(kColumns, QStringList(kBoundFields + 3, QStringLiteral("?")).join(u", "))));
        QSqlQuery update =
            Prepare(Statement(QStringLiteral("UPDATE {entries} SET %1, created = ?, changed = ?, last_printed = ?, "
                                             "version = version + 1 WHERE id = ?")
                                  .arg(kFieldsSet)));
        ImportCounts counts;
        feed([&](std::span<const BookEntry> piece) { CopyPiece(piece, insert, update, counts); });
        insert.finish();
        update.finish();
        transaction.Commit();
        return counts;
      },
      false);
}

void SqlBook::CopyPiece(std::span<const BookEntry> piece, QSqlQuery& insert, QSqlQuery& update, ImportCounts& counts) {
  std::map<DestinationKey, BookEntry> known;
  for (BookEntry& entry : Namesakes(piece, true)) known.emplace(KeyOf(entry), std::move(entry));
  for (const BookEntry& entry : piece) {
    const DestinationKey key = KeyOf(entry);
    const auto found = known.find(key);
    QSqlQuery& query = found == known.end() ? insert : update;
    if (found != known.end() && !ChangedLater(entry, found->second)) {
      ++counts.skipped;
      continue;
    }
    BindEntry(query, entry);
    int i = kBoundFields;
    for (const std::u16string* date : {&entry.created, &entry.changed, &entry.last_printed})
      query.bindValue(i++, QString::fromStdU16String(*date));
    if (found == known.end()) {
      Exec(insert);
      if (!insert.next()) Throw(insert.lastError());
      BookEntry kept = entry;
      kept.id = insert.value(0).toLongLong();
      insert.finish();
      known.emplace(key, std::move(kept));
      ++counts.added;
    } else {
      update.bindValue(i, static_cast<qlonglong>(found->second.id));
      Exec(update);
      const std::int64_t id = found->second.id;
      found->second = entry;
      found->second.id = id;
      ++counts.updated;
    }
  }
}

}  // namespace hakobune
