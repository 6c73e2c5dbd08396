#include "platform/sqlite_book.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <utility>

#include "platform/qt_text.h"

namespace hakobune {

namespace {

// The columns of an entry after its id, in the order every statement below uses.
constexpr char kColumns[] =
    "postal_code, telephone, address, name, item_name, handling, time_band, cool, company, note, created, changed, "
    "last_printed";

// Version 1 kept the destination and its options; version 2 adds the company line, the note
// and the last-printed date.
constexpr const char* kCreateVersion2[] = {
    "CREATE TABLE entries (id INTEGER PRIMARY KEY, postal_code TEXT NOT NULL, telephone TEXT NOT NULL, "
    "address TEXT NOT NULL, name TEXT NOT NULL, item_name TEXT NOT NULL, handling INTEGER NOT NULL, "
    "time_band INTEGER NOT NULL, cool INTEGER NOT NULL, company TEXT NOT NULL DEFAULT '', "
    "note TEXT NOT NULL DEFAULT '', created TEXT NOT NULL, changed TEXT NOT NULL, "
    "last_printed TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX entries_name_telephone ON entries (name, telephone)",
};
constexpr const char* kVersion1To2[] = {
    "ALTER TABLE entries ADD COLUMN company TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE entries ADD COLUMN note TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE entries ADD COLUMN last_printed TEXT NOT NULL DEFAULT ''",
    "CREATE INDEX entries_name_telephone ON entries (name, telephone)",
};
constexpr char kNow[] = "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')";

// SQLite's result codes, which Qt hands on as the native error code.
constexpr int kBusy = 5, kLocked = 6, kReadOnly = 8, kIoError = 10, kCorrupt = 11, kFull = 13, kCantOpen = 14,
              kNotADatabase = 26;

std::u16string Reason(const QSqlError& error) {
  const int code = error.nativeErrorCode().toInt() & 0xFF;  // the primary code of an extended one
  switch (code) {
    case kBusy:
    case kLocked:
      return u"お届け先帳 okurisaki.sqlite はほかのプログラムが使用中です。しばらくしてからもう一度お試しください。";
    case kReadOnly:
    case kCantOpen:
      return u"お届け先帳 okurisaki.sqlite を開けないか書き込めません。作業フォルダーに書き込めるか確かめてください。";
    case kCorrupt:
    case kNotADatabase:
      return u"お届け先帳 okurisaki.sqlite が壊れています。ファイルはそのまま残してあります。";
    case kFull:
      return u"ディスクがいっぱいのため、お届け先帳に書き込めません。";
    case kIoError:
    default:
      return u"お届け先帳 okurisaki.sqlite を読み書きできません（" + FromQString(error.text()) + u"）。";
  }
}

[[noreturn]] void Throw(const QSqlError& error) { throw BookFailure(Reason(error)); }

QSqlQuery Prepare(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  if (!query.prepare(sql)) Throw(query.lastError());
  return query;
}

void Exec(QSqlQuery& query) {
  if (!query.exec()) Throw(query.lastError());
}

void Exec(const QSqlDatabase& db, const char* sql) {
  QSqlQuery query(db);
  if (!query.exec(QString::fromUtf8(sql))) Throw(query.lastError());
}

int IntegerOf(const QSqlDatabase& db, const char* sql) {
  QSqlQuery query(db);
  if (!query.exec(QString::fromUtf8(sql)) || !query.next()) Throw(query.lastError());
  return query.value(0).toInt();
}

// Rolls back unless committed, so a failure half way leaves the book as it was.
class Transaction {
 public:
  explicit Transaction(QSqlDatabase db) : db_(std::move(db)) {
    if (!db_.transaction()) Throw(db_.lastError());
  }
  ~Transaction() {
    if (!committed_) db_.rollback();
  }
  void Commit() {
    if (!db_.commit()) Throw(db_.lastError());
    committed_ = true;
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  QSqlDatabase db_;
  bool committed_ = false;
};

void BindEntry(QSqlQuery& query, const BookEntry& entry) {
  int i = 0;
  for (const std::u16string* text :
       {&entry.postal_code, &entry.telephone, &entry.address, &entry.name, &entry.item_name})
    query.bindValue(i++, ToQString(*text));
  for (int option : {entry.handling, entry.time_band, entry.cool}) query.bindValue(i++, option);
  query.bindValue(i++, ToQString(entry.company));
  query.bindValue(i++, ToQString(entry.note));
}

BookEntry EntryOf(const QSqlQuery& row) {
  BookEntry entry;
  entry.id = row.value(0).toLongLong();
  int i = 1;
  for (std::u16string* text : {&entry.postal_code, &entry.telephone, &entry.address, &entry.name, &entry.item_name})
    *text = FromQString(row.value(i++).toString());
  for (int* option : {&entry.handling, &entry.time_band, &entry.cool}) *option = row.value(i++).toInt();
  for (std::u16string* text : {&entry.company, &entry.note, &entry.created, &entry.changed, &entry.last_printed})
    *text = FromQString(row.value(i++).toString());
  return entry;
}

QString NewConnectionName() {
  static QAtomicInteger<int> count;
  return QStringLiteral("hakobune-book-%1").arg(count.fetchAndAddRelaxed(1));
}

}  // namespace

SqliteBook::SqliteBook(const std::filesystem::path& file) : connection_(NewConnectionName()) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  if (!db.isValid()) throw BookFailure(u"SQLite のドライバーが見つかりません（libqt6sql6-sqlite を入れてください）。");
  db.setDatabaseName(QString::fromStdString(file.string()));
  // Another program may be writing: wait a little for it rather than fail at once.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
  if (!db.open()) Throw(db.lastError());
  try {
    // The first reads of the file: a damaged file fails here, and a file that is not our
    // book, or is of a newer program, is refused before anything is written to it.
    RefuseForeignFile();
    QSqlQuery journal(db);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !journal.next()) Throw(journal.lastError());
    const QString mode = journal.value(0).toString();
    journal.finish();
    if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
      throw BookFailure(
          u"お届け先帳 okurisaki.sqlite を書き込み用に開けません。作業フォルダーに書き込めるか確かめてください。");
    Exec(db, "PRAGMA foreign_keys = ON");
    Migrate();
  } catch (...) {
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
    throw;
  }
}

SqliteBook::~SqliteBook() {
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

void SqliteBook::RefuseForeignFile() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  const int version = IntegerOf(db, "PRAGMA user_version");
  if (version > kBookSchemaVersion)
    throw BookFailure(
        u"お届け先帳 okurisaki.sqlite は新しい版のプログラムで作られています。このプログラムでは開けません。");
  if (version == 0 && IntegerOf(db, "SELECT count(*) FROM sqlite_master") != 0)
    throw BookFailure(u"okurisaki.sqlite はお届け先帳ではありません。ファイルはそのまま残してあります。");
}

void SqliteBook::Migrate() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  Transaction transaction(db);
  const int version = IntegerOf(db, "PRAGMA user_version");
  if (version == kBookSchemaVersion) return;
  if (version == 0) {
    for (const char* sql : kCreateVersion2) Exec(db, sql);
  } else if (version == 1) {
    for (const char* sql : kVersion1To2) Exec(db, sql);
  }
  Exec(db, "PRAGMA user_version = 2");
  static_assert(kBookSchemaVersion == 2, "the statement above writes the version");
  transaction.Commit();
}

BookEntry SqliteBook::Read(std::int64_t id) {
  QSqlQuery query = Prepare(QSqlDatabase::database(connection_, false),
                            QStringLiteral("SELECT id, %1 FROM entries WHERE id = ?").arg(kColumns));
  query.bindValue(0, static_cast<qlonglong>(id));
  Exec(query);
  if (!query.next()) throw BookFailure(u"この宛先はほかのプログラムで削除されています。");
  BookEntry entry = EntryOf(query);
  query.finish();
  return entry;
}

std::vector<BookEntry> SqliteBook::All() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral("SELECT id, %1 FROM entries ORDER BY id").arg(kColumns))) Throw(query.lastError());
  std::vector<BookEntry> entries;
  while (query.next()) entries.push_back(EntryOf(query));
  if (query.lastError().isValid()) Throw(query.lastError());
  return entries;
}

BookEntry SqliteBook::Add(const BookEntry& entry) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  Transaction transaction(db);
  QSqlQuery insert = Prepare(
      db,
      QStringLiteral("INSERT INTO entries (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %2, %2, '')").arg(kColumns, kNow));
  BindEntry(insert, entry);
  Exec(insert);
  const std::int64_t id = insert.lastInsertId().toLongLong();
  insert.finish();
  BookEntry added = Read(id);
  transaction.Commit();
  return added;
}

BookEntry SqliteBook::Update(const BookEntry& entry) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  Transaction transaction(db);
  QSqlQuery update = Prepare(db, QStringLiteral("UPDATE entries SET postal_code = ?, telephone = ?, address = ?, "
                                                "name = ?, item_name = ?, handling = ?, time_band = ?, cool = ?, "
                                                "company = ?, note = ?, changed = %1 WHERE id = ?")
                                     .arg(kNow));
  BindEntry(update, entry);
  update.bindValue(10, static_cast<qlonglong>(entry.id));
  Exec(update);
  if (update.numRowsAffected() != 1) throw BookFailure(u"この宛先はほかのプログラムで削除されています。");
  update.finish();
  BookEntry updated = Read(entry.id);
  transaction.Commit();
  return updated;
}

void SqliteBook::Remove(std::int64_t id) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  Transaction transaction(db);
  QSqlQuery remove = Prepare(db, QStringLiteral("DELETE FROM entries WHERE id = ?"));
  remove.bindValue(0, static_cast<qlonglong>(id));
  Exec(remove);
  remove.finish();
  transaction.Commit();
}

void SqliteBook::MarkPrinted(std::span<const std::int64_t> ids) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  Transaction transaction(db);
  QSqlQuery mark = Prepare(db, QStringLiteral("UPDATE entries SET last_printed = %1 WHERE id = ?").arg(kNow));
  for (std::int64_t id : ids) {
    mark.bindValue(0, static_cast<qlonglong>(id));
    Exec(mark);
  }
  mark.finish();
  transaction.Commit();
}

ImportCounts SqliteBook::Import(std::span<const BookEntry> entries, DuplicateChoice duplicates) {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  Transaction transaction(db);
  // Name and telephone of every entry already kept, and those this import adds.
  std::map<std::pair<QString, QString>, qlonglong> known;
  {
    QSqlQuery existing(db);
    existing.setForwardOnly(true);
    if (!existing.exec(QStringLiteral("SELECT id, name, telephone FROM entries"))) Throw(existing.lastError());
    while (existing.next())
      known.emplace(std::pair{existing.value(1).toString(), existing.value(2).toString()},
                    existing.value(0).toLongLong());
  }
  QSqlQuery insert = Prepare(
      db,
      QStringLiteral("INSERT INTO entries (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %2, %2, '')").arg(kColumns, kNow));
  QSqlQuery update = Prepare(db, QStringLiteral("UPDATE entries SET postal_code = ?, telephone = ?, address = ?, "
                                                "name = ?, item_name = ?, handling = ?, time_band = ?, cool = ?, "
                                                "company = ?, note = ?, changed = %1 WHERE id = ?")
                                     .arg(kNow));
  ImportCounts counts;
  for (const BookEntry& entry : entries) {
    const std::pair key{ToQString(entry.name), ToQString(entry.telephone)};
    const auto found = known.find(key);
    if (found == known.end()) {
      BindEntry(insert, entry);
      Exec(insert);
      known.emplace(key, insert.lastInsertId().toLongLong());
      ++counts.added;
    } else if (duplicates == DuplicateChoice::Update) {
      BindEntry(update, entry);
      update.bindValue(10, found->second);
      Exec(update);
      ++counts.updated;
    } else {
      ++counts.skipped;
    }
  }
  insert.finish();
  update.finish();
  transaction.Commit();
  return counts;
}

}  // namespace hakobune
