#include "platform/book_copy.h"

#include <vector>

#include "platform/book_work.h"
#include "platform/sqlite_book.h"

namespace hakobune {

namespace {

// Entries read from the desk's book and written to the server's at a time.
constexpr std::size_t kCopyPieceEntries = 2000;

class CopyCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "the copy of the book was cancelled"; }
};

}  // namespace

ImportCounts CopyLocalBookBeside(const std::filesystem::path& local,
                                 const std::function<std::unique_ptr<SqlBook>()>& open_shared, QWidget* parent) {
  constexpr char16_t kCopying[] = u"このパソコンのお届け先帳をコピーしています…";
  WorkProgress progress;
  const auto dialog = WorkDialog(QString::fromUtf16(kCopying), parent);
  dialog->setObjectName(QStringLiteral("book.copy_progress"));
  dialog->setMinimumDuration(400);
  const std::function<ImportCounts()> copy = [&] {
    const std::unique_ptr<SqlBook> shared = open_shared();
    SqliteBook desk(local);
    return shared->CopyIn([&](const EntryWriter& write) {
      std::size_t copied = 0;
      desk.Each(kCopyPieceEntries, [&](std::vector<BookEntry>& piece) {
        write(piece);
        copied += piece.size();
        return progress.Report(kCopying, copied, 0);
      });
      // Thrown inside the transaction, which is then rolled back.
      if (progress.cancelled) throw CopyCancelled();
    });
  };
  try {
    return RunBeside(*dialog, progress, copy);
  } catch (const CopyCancelled&) {
    throw BookFailure(u"コピーを取り消しました。サーバーのお届け先帳は変わっていません。");
  }
}

}  // namespace hakobune
