#include "book_sql/sqlite_book.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QVariant>
#include <system_error>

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

// The file by what it holds and its name, as the operator's messages call it: the desk's
// book, or the records waiting to be sent to the office's book.
std::u16string SqliteBook::Named() const {
  const std::string name = file_.filename().string();
  const std::u16string shown = QString::fromStdString(name).toStdU16String();
  if (name == kWaitingHistoryFileName) return u"送信待ちの発行履歴 " + shown;
  return u"お届け先帳 " + shown;
}

std::vector<std::filesystem::path> SqliteBook::OwnFiles() const {
  std::vector<std::filesystem::path> files = {file_};
  for (const char* suffix : {"-wal", "-shm", "-journal"}) files.push_back(file_.string() + suffix);
  return files;
}

// Everything the program does to the book's files itself happens here, before SQLite opens
// them, and without opening any of them once SQLite has: closing a descriptor of the file
// would drop the locks SQLite holds for this whole process.
void SqliteBook::PrepareFiles() const {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(file_, error)) && !fs::exists(file_, error)) {
    fs::path target = fs::read_symlink(file_, error);
    if (target.is_relative()) target = file_.parent_path() / target;
    throw BookFailure(
        Named() + u" はリンクですが、リンク先「" +
        QString::fromStdString(target.lexically_normal().string()).toStdU16String() +
        u"」がありません。何も書き込んでいません。リンク先のフォルダーがつながっているか確かめてください。");
  }
  // Customers' addresses and telephones: a new book is its owner's alone, whatever the
  // umask. SQLite gives the -wal and -shm the book's own mode, so a book an office has made
  // readable to its group stays so.
  const int created = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (created >= 0) {
    ::close(created);
    return;
  }
  // A book once opened read-only left its -shm (and -wal) read-only; once the book is
  // writable again they must be too, or SQLite keeps the whole book read-only.
  struct stat book {};
  const auto writable = [](const char* path) { return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0; };
  if (::stat(file_.c_str(), &book) != 0 || !writable(file_.c_str())) return;
  for (const char* suffix : {"-shm", "-wal"}) {
    const std::string companion = file_.string() + suffix;
    struct stat info {};
    if (::stat(companion.c_str(), &info) == 0 && info.st_uid == ::geteuid() && !writable(companion.c_str()))
      ::chmod(companion.c_str(), book.st_mode & 07777);
  }
}

void SqliteBook::Connect() {
  PrepareFiles();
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
    throw BookFailure(Named() + u" を書き込み用に開けません。作業フォルダーに書き込めるか確かめてください。");
  Exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

BookFailure SqliteBook::FailureOf(const QSqlError& error) const {
  const int code = error.nativeErrorCode().toInt() & 0xFF;  // the primary code of an extended one
  switch (code) {
    case kBusy:
    case kLocked:
      return BookFailure(Named() + u" はほかのプログラムが使用中です。しばらくしてからもう一度お試しください。");
    case kReadOnly:
    case kCantOpen:
      return BookFailure(Named() + u" を開けないか書き込めません。作業フォルダーに書き込めるか確かめてください。");
    case kCorrupt:
    case kNotADatabase:
      return BookFailure(Named() + u" が壊れています。ファイルはそのまま残してあります。");
    case kFull:
      return BookFailure(u"ディスクがいっぱいのため、" + Named() + u" に書き込めません。");
    case kIoError:
    default:
      return BookFailure(Named() + u" を読み書きできません（" + error.text().toStdU16String() + u"）。");
  }
}

}  // namespace hakobune
