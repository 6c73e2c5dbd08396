// The history of printed waybills in the book's database: SqlBook's part that keeps,
// reads and removes the records.
#include <QVariant>

#include "book_sql/sql_book.h"
#include "book_sql/sql_book_internals.h"

namespace hakobune {

namespace {

// The columns of a record after its id, in the order every statement below uses.
constexpr char kRecordColumns[] =
    "record_key, printed_at, outcome, destination_postal_code, destination_telephone, destination_address, "
    "destination_name, sender_name, delivery_date, item_name, time_band, handling, cool, captions, sizes, face, "
    "offset_twips, printer, user_name, host, book_entry, reprint_of, tracking_number, offset_down_twips";
constexpr int kRecordValues = 24;
// What the list shows of a record, without the snapshot: the columns after its id that
// RowOf reads.
constexpr char kRowColumns[] =
    "record_key, printed_at, outcome, destination_postal_code, destination_telephone, destination_address, "
    "destination_name, sender_name, delivery_date, item_name, time_band, handling, cool, user_name, host, "
    "reprint_of, tracking_number";

// Days compare as the first ten characters of the time; the last day reaches to its
// end, as "~" sorts after every character a time holds. Compared by the characters'
// numbers on both engines, whatever the server's collation.
constexpr char kInRange[] = "printed_at{by_characters} >= ? AND printed_at{by_characters} <= ?";

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }
QString Text(const std::string& text) { return QString::fromStdString(text); }

void BindRange(QSqlQuery& query, const DayRange& range, int first = 0) {
  query.bindValue(first, Text(range.first));
  query.bindValue(first + 1, range.last.empty() ? QStringLiteral("~") : Text(range.last) + u'~');
}

void BindRecord(QSqlQuery& query, const PrintRecord& record) {
  const RecordSummary summary = Summarise(record);
  int i = 0;
  query.bindValue(i++, Text(record.key));
  query.bindValue(i++, Text(record.printed_at));
  query.bindValue(i++, static_cast<int>(record.outcome));
  for (const std::u16string* text :
       {&summary.destination_postal_code, &summary.destination_telephone, &summary.destination_address,
        &summary.destination_name, &summary.sender_name, &summary.delivery_date, &summary.item_name})
    query.bindValue(i++, Text(*text));
  for (std::size_t option : {summary.time_band, summary.handling, summary.cool})
    query.bindValue(i++, static_cast<int>(option));
  query.bindValue(i++, Text(EncodeNamedTexts(record.captions)));
  query.bindValue(i++, Text(EncodeNamedTexts(record.sizes)));
  query.bindValue(i++, Text(record.face));
  query.bindValue(i++, static_cast<int>(record.offset_twips));
  query.bindValue(i++, Text(record.printer));
  query.bindValue(i++, Text(record.user));
  query.bindValue(i++, Text(record.host));
  query.bindValue(i++, record.book_entry ? QVariant(static_cast<qlonglong>(*record.book_entry))
                                         : QVariant(QMetaType(QMetaType::LongLong)));
  query.bindValue(i++, Text(record.reprint_of));
  query.bindValue(i++, Text(record.tracking_number));
  query.bindValue(i++, static_cast<int>(record.offset_down_twips));
}

std::u16string U16(const QVariant& value) { return value.toString().toStdU16String(); }

PrintRecord RecordOf(const QSqlQuery& row) {
  PrintRecord record;
  int i = 0;
  record.id = row.value(i++).toLongLong();
  record.key = row.value(i++).toString().toStdString();
  record.printed_at = row.value(i++).toString().toStdU16String();
  record.outcome = static_cast<PrintOutcome>(row.value(i++).toInt());
  i += 10;  // the fields written out from the snapshot
  record.captions = DecodeNamedTexts(row.value(i++).toString().toStdU16String()).value_or(std::vector<NamedText>{});
  record.sizes = DecodeNamedTexts(row.value(i++).toString().toStdU16String()).value_or(std::vector<NamedText>{});
  record.face = row.value(i++).toString().toStdU16String();
  record.offset_twips = static_cast<std::int16_t>(row.value(i++).toInt());
  record.printer = row.value(i++).toString().toStdU16String();
  record.user = row.value(i++).toString().toStdU16String();
  record.host = row.value(i++).toString().toStdU16String();
  if (!row.value(i).isNull()) record.book_entry = row.value(i).toLongLong();
  ++i;
  record.reprint_of = row.value(i++).toString().toStdString();
  record.tracking_number = row.value(i++).toString().toStdU16String();
  record.offset_down_twips = static_cast<std::int16_t>(row.value(i++).toInt());
  return record;
}

HistoryRow RowOf(const QSqlQuery& query) {
  HistoryRow row;
  int i = 0;
  row.id = query.value(i++).toLongLong();
  row.key = query.value(i++).toString().toStdString();
  row.printed_at = U16(query.value(i++));
  row.outcome = static_cast<PrintOutcome>(query.value(i++).toInt());
  RecordSummary& summary = row.summary;
  for (std::u16string* text :
       {&summary.destination_postal_code, &summary.destination_telephone, &summary.destination_address,
        &summary.destination_name, &summary.sender_name, &summary.delivery_date, &summary.item_name})
    *text = U16(query.value(i++));
  for (std::size_t* option : {&summary.time_band, &summary.handling, &summary.cool})
    *option = static_cast<std::size_t>(query.value(i++).toInt());
  row.user = U16(query.value(i++));
  row.host = U16(query.value(i++));
  row.reprint_of = query.value(i++).toString().toStdString();
  row.tracking_number = U16(query.value(i++));
  return row;
}

}  // namespace

// Sent again, a record only moves on: from handed over to its outcome, and to a number
// once it has one. Safe to send twice, so it is tried again after a lost connection.
void SqlBook::Keep(const PrintRecord& record) { Keep(std::span<const PrintRecord>(&record, 1)); }

void SqlBook::Keep(std::span<const PrintRecord> records) {
  Guarded(
      [&] {
        BookTransaction transaction(*this);
        QStringList marks;
        for (int i = 0; i < kRecordValues; ++i) marks << QStringLiteral("?");
        QSqlQuery insert = Prepare(Statement(
            QStringLiteral("INSERT INTO {history} AS kept (%1) VALUES (%2) ON CONFLICT (record_key) DO UPDATE SET "
                           "outcome = CASE WHEN excluded.outcome = 0 THEN kept.outcome ELSE excluded.outcome END, "
                           "tracking_number = CASE WHEN excluded.tracking_number = '' THEN kept.tracking_number "
                           "ELSE excluded.tracking_number END")
                .arg(QLatin1String(kRecordColumns), marks.join(u", "))));
        for (const PrintRecord& record : records) {
          BindRecord(insert, record);
          Exec(insert);
        }
        insert.finish();
        transaction.Commit();
      },
      true);
}

bool SqlBook::ChangeRecord(const char* assignment, const std::string& key, const QVariant& value) {
  return Guarded(
      [&] {
        QSqlQuery change =
            Prepare(Statement(QStringLiteral("UPDATE {history} SET %1 = ? WHERE record_key = ?").arg(assignment)));
        change.bindValue(0, value);
        change.bindValue(1, Text(key));
        Exec(change);
        const bool changed = change.numRowsAffected() == 1;
        change.finish();
        return changed;
      },
      true);
}

bool SqlBook::SetOutcome(const std::string& key, PrintOutcome outcome) {
  return ChangeRecord("outcome", key, static_cast<int>(outcome));
}

bool SqlBook::SetTrackingNumber(const std::string& key, const std::u16string& number) {
  return ChangeRecord("tracking_number", key, Text(number));
}

template <typename RowReader>
auto SqlBook::ReadRange(const char* columns, const DayRange& range, std::size_t limit, RowReader read_row) {
  return Guarded(
      [&] {
        QSqlQuery query = Prepare(Statement(
            QStringLiteral("SELECT id, %1 FROM {history} WHERE %2 ORDER BY printed_at DESC, id DESC%3")
                .arg(QLatin1String(columns), QLatin1String(kInRange), QLatin1String(limit ? " LIMIT ?" : ""))));
        query.setForwardOnly(true);
        BindRange(query, range);
        if (limit) query.bindValue(2, static_cast<qlonglong>(limit));
        Exec(query);
        std::vector<decltype(read_row(query))> read_rows;
        while (query.next()) read_rows.push_back(read_row(query));
        if (query.lastError().isValid()) Throw(query.lastError());
        return read_rows;
      },
      true);
}

std::vector<PrintRecord> SqlBook::Records(const DayRange& range, std::size_t limit) {
  return ReadRange(kRecordColumns, range, limit, [](const QSqlQuery& query) { return RecordOf(query); });
}

std::vector<HistoryRow> SqlBook::Rows(const DayRange& range, std::size_t limit) {
  return ReadRange(kRowColumns, range, limit, [](const QSqlQuery& query) { return RowOf(query); });
}

std::optional<PrintRecord> SqlBook::Find(const std::string& key) {
  return Guarded(
      [&] {
        QSqlQuery query = Prepare(Statement(
            QStringLiteral("SELECT id, %1 FROM {history} WHERE record_key = ?").arg(QLatin1String(kRecordColumns))));
        query.bindValue(0, Text(key));
        Exec(query);
        std::optional<PrintRecord> found;
        if (query.next()) found = RecordOf(query);
        if (query.lastError().isValid()) Throw(query.lastError());
        query.finish();
        return found;
      },
      true);
}

std::vector<std::pair<std::u16string, std::size_t>> SqlBook::PrintedPerDay(const DayRange& range) {
  return Guarded(
      [&] {
        QSqlQuery query = Prepare(
            Statement(QStringLiteral("SELECT substr(printed_at, 1, 10) AS day, count(*) FROM {history} WHERE %1 AND "
                                     "outcome <> ? GROUP BY day ORDER BY day DESC")
                          .arg(QLatin1String(kInRange))));
        BindRange(query, range);
        query.bindValue(2, static_cast<int>(PrintOutcome::kFailed));
        Exec(query);
        std::vector<std::pair<std::u16string, std::size_t>> days;
        while (query.next())
          days.emplace_back(U16(query.value(0)), static_cast<std::size_t>(query.value(1).toLongLong()));
        if (query.lastError().isValid()) Throw(query.lastError());
        return days;
      },
      true);
}

std::size_t SqlBook::Count(const DayRange& range) {
  return Guarded(
      [&] {
        QSqlQuery query =
            Prepare(Statement(QStringLiteral("SELECT count(*) FROM {history} WHERE %1").arg(QLatin1String(kInRange))));
        BindRange(query, range);
        Exec(query);
        if (!query.next()) Throw(query.lastError());
        const auto count = static_cast<std::size_t>(query.value(0).toLongLong());
        query.finish();
        return count;
      },
      true);
}

std::size_t SqlBook::Remove(const DayRange& range) {
  return Guarded(
      [&] {
        BookTransaction transaction(*this);
        QSqlQuery remove =
            Prepare(Statement(QStringLiteral("DELETE FROM {history} WHERE %1").arg(QLatin1String(kInRange))));
        BindRange(remove, range);
        Exec(remove);
        const auto removed = static_cast<std::size_t>(remove.numRowsAffected());
        remove.finish();
        transaction.Commit();
        return removed;
      },
      false);
}

void SqlBook::Forget(const std::string& key) {
  Guarded(
      [&] {
        QSqlQuery forget = Prepare(Statement(QStringLiteral("DELETE FROM {history} WHERE record_key = ?")));
        forget.bindValue(0, Text(key));
        Exec(forget);
        forget.finish();
      },
      true);
}

}  // namespace hakobune
