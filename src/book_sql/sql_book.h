#pragma once
// The destination book over a Qt SQL connection, the same code for every engine: the
// schema and its migrations, and each change as one transaction with values always bound,
// never written into the SQL. An engine's adapter opens the connection and puts its
// errors into the operator's words.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "book/book_storage.h"
#include "book_sql/book_dialect.h"
#include "history/print_history.h"

namespace hakobune {

// The schema this program writes; older books are brought up to it when opened.
inline constexpr int kBookSchemaVersion = 6;

// The history of printed waybills lives in the same database, beside the entries.
class SqlBook : public BookStorage, public PrintHistory {
 public:
  ~SqlBook() override;
  SqlBook(const SqlBook&) = delete;
  SqlBook& operator=(const SqlBook&) = delete;

  std::vector<BookEntry> All() override;
  std::vector<BookEntry> First(std::size_t count) override;
  void Each(std::size_t chunk, const std::function<bool(std::vector<BookEntry>&)>& take) override;
  std::vector<std::int64_t> IdsInOrder(ListColumn column, bool ascending) override;
  BookEntry Add(const BookEntry& entry) override;
  BookEntry Update(const BookEntry& entry) override;
  void Remove(const BookEntry& entry) override;
  std::vector<BookEntry> Current(std::span<const std::int64_t> ids) override;
  bool MarkPrinted(const BookEntry& printed) override;
  ImportCounts Import(std::span<const BookEntry> entries, DuplicateChoice duplicates) override;
  ImportCounts Import(const EntryFeed& feed, DuplicateChoice duplicates) override;
  std::size_t CountKnown(std::span<const BookEntry> entries) override;
  std::string ChangeMark() override;

  // The history of printed waybills (sql_history.cpp). Every write of a record is
  // one statement that may be sent again: it keeps the record once, by its key.
  void Keep(const PrintRecord& record) override;
  bool SetOutcome(const std::string& key, PrintOutcome outcome) override;
  bool SetTrackingNumber(const std::string& key, const std::u16string& number) override;
  std::vector<PrintRecord> Records(const DayRange& range, std::size_t limit = 0) override;
  std::vector<HistoryRow> Rows(const DayRange& range, std::size_t limit = 0) override;
  std::optional<PrintRecord> Find(const std::string& key) override;
  std::size_t Count(const DayRange& range) override;
  std::vector<std::pair<std::u16string, std::size_t>> PrintedPerDay(const DayRange& range) override;
  std::size_t Remove(const DayRange& range) override;
  void Forget(const std::string& key) override;
  // Many records kept in one transaction, as Keep keeps each.
  void Keep(std::span<const PrintRecord> records);

  // Copies entries of another book in, keeping their dates, in one transaction: an entry
  // whose name and telephone are already here replaces the one here when it was changed
  // later, and is skipped otherwise.
  ImportCounts CopyIn(std::span<const BookEntry> entries);
  ImportCounts CopyIn(const EntryFeed& feed);

 protected:
  // `schema`: the schema every statement names for the book's tables; empty for an engine
  // without schemas.
  SqlBook(BookEngine engine, QString place, const QString& schema = {});
  // Connects and brings the schema up; the engine's adapter calls it once it has set the
  // connection up. Throws BookFailure.
  void Open();
  QSqlDatabase Database() const { return QSqlDatabase::database(connection_, false); }
  const QString& ConnectionName() const { return connection_; }
  // The name of the book's schema as the URL gave it, for binding as a value.
  const QString& SchemaName() const { return schema_name_; }

  // The engine's part: open the connection with its settings.
  virtual void Connect() = 0;
  // Settings of the engine for a book that has passed the checks of what it is.
  virtual void Configure() {}
  // The failure for an error of the engine, in the operator's words.
  virtual BookFailure FailureOf(const QSqlError& error) const = 0;
  // Refuses a book this user may not read or change, naming what is missing; called before
  // anything of the book is read.
  virtual void CheckRights() {}

  [[noreturn]] void Throw(const QSqlError& error) const;
  void Exec(const QString& sql);
  int IntegerOf(const QString& sql);

 private:
  friend class BookTransaction;
  template <typename Work>
  auto Guarded(Work work, bool retry_once);
  void Reconnect();
  void RefuseForeignBook();
  // A statement of the dialect giving one number; each ? in it is the schema's name.
  int DialectInteger(const char* sql);
  // The entries in the order of their ids after `after`, the first `limit` of them when one
  // is given.
  std::vector<BookEntry> Entries(std::optional<std::size_t> limit, std::int64_t after = 0);
  void Migrate();
  // Works out the place in the syllabary's order of every entry kept before the book knew
  // readings; part of the migration's transaction.
  void FillNameOrder();
  // The entries of the book that have the name and telephone of one of these, in the order
  // of their ids: whole, or only their ids, names and telephones.
  std::vector<BookEntry> Namesakes(std::span<const BookEntry> entries, bool whole = false);
  void ImportPiece(std::span<const BookEntry> piece, DuplicateChoice duplicates, ImportCounts& counts);
  void InsertNew(const std::vector<const BookEntry*>& added);
  // Writes each entry over the book's entry of the id it is paired with.
  void ReplaceKept(const std::vector<std::pair<qlonglong, const BookEntry*>>& updated);
  void CopyPiece(std::span<const BookEntry> piece, QSqlQuery& insert, QSqlQuery& update, ImportCounts& counts);
  void TakeImportLock();
  void TakeEditLock();
  QSqlQuery Prepare(const QString& sql);
  void Exec(QSqlQuery& query);
  BookEntry Read(std::int64_t id);
  [[noreturn]] void RefuseStale(std::int64_t id);
  // One statement of the history changing the record of `key` to `value`.
  bool ChangeRecord(const char* assignment, const std::string& key, const QVariant& value);
  // The history's rows of `range` in `columns`, newest first, each made by `read`.
  template <typename RowReader>
  auto ReadRange(const char* columns, const DayRange& range, std::size_t limit, RowReader read_row);
  // The statement with the engine's own SQL put in for {now}, {id} and {by_characters}, and
  // the tables named in the book's schema for {entries}, {history} and {book_schema}. Applied once to a statement's
  // text: what it puts in is not read again.
  QString Statement(QString sql) const;

  const BookDialect& dialect_;
  QString place_;
  QString schema_name_;
  // The quoted schema and a dot, put before each table's name; empty without a schema.
  QString qualifier_;
  QString connection_;
  bool connection_lost_ = false;
  // Whether the change under way has begun its transaction: a change that failed before
  // that sent nothing to the server and is tried again on a new connection.
  bool begun_ = false;
};

}  // namespace hakobune
