#include "platform/sqlite_book.h"

#include <QVariant>

#include "platform/qt_text.h"

namespace hakobune {

namespace {

// SQLite's result codes, which Qt hands on as the native error code.
constexpr int kBusy = 5, kLocked = 6, kReadOnly = 8, kIoError = 10, kCorrupt = 11, kFull = 13, kCantOpen = 14,
              kNotADatabase = 26;

}  // namespace

SqliteBook::SqliteBook(const std::filesystem::path& file)
    : SqlBook(BookEngine::kSqlite, QString::fromLatin1(kBookFileName)), file_(file) {
  Open();
}

std::vector<std::filesystem::path> SqliteBook::OwnFiles() const {
  std::vector<std::filesystem::path> files = {file_};
  for (const char* suffix : {"-wal", "-shm", "-journal"}) files.push_back(file_.string() + suffix);
  return files;
}

void SqliteBook::Connect() {
  QSqlDatabase db = Database();
  if (!db.isValid()) throw BookFailure(u"SQLite のドライバーが見つかりません（libqt6sql6-sqlite を入れてください）。");
  db.setDatabaseName(QString::fromStdString(file_.string()));
  // Another program may be writing: wait a little for it rather than fail at once.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
  if (!db.open()) Throw(db.lastError());
}

// After the checks of the file, since switching to WAL writes to it.
void SqliteBook::Configure() {
  QSqlDatabase db = Database();
  QSqlQuery journal(db);
  if (!journal.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !journal.next()) Throw(journal.lastError());
  const QString mode = journal.value(0).toString();
  journal.finish();
  if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
    throw BookFailure(
        u"お届け先帳 okurisaki.sqlite を書き込み用に開けません。作業フォルダーに書き込めるか確かめてください。");
  Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

BookFailure SqliteBook::FailureOf(const QSqlError& error) const {
  const int code = error.nativeErrorCode().toInt() & 0xFF;  // the primary code of an extended one
  switch (code) {
    case kBusy:
    case kLocked:
      return BookFailure(
          u"お届け先帳 okurisaki.sqlite はほかのプログラムが使用中です。しばらくしてからもう一度お試しください。");
    case kReadOnly:
    case kCantOpen:
      return BookFailure(
          u"お届け先帳 okurisaki.sqlite を開けないか書き込めません。作業フォルダーに書き込めるか確かめてください。");
    case kCorrupt:
    case kNotADatabase:
      return BookFailure(u"お届け先帳 okurisaki.sqlite が壊れています。ファイルはそのまま残してあります。");
    case kFull:
      return BookFailure(u"ディスクがいっぱいのため、お届け先帳に書き込めません。");
    case kIoError:
    default:
      return BookFailure(u"お届け先帳 okurisaki.sqlite を読み書きできません（" + FromQString(error.text()) + u"）。");
  }
}

}  // namespace hakobune
