#include "ui/book_copy.h"

#include <optional>

#include "ui/book_work.h"

namespace hakobune {

ImportCounts CopyDeskBookBeside(const BookShelf& shelf, QWidget* parent) {
  constexpr char16_t kCopying[] = u"このパソコンのお届け先帳をコピーしています…";
  WorkProgress progress;
  const auto dialog = WorkDialog(QString::fromUtf16(kCopying), parent);
  dialog->setObjectName(QStringLiteral("book.copy_progress"));
  dialog->setMinimumDuration(400);
  const std::function<std::optional<ImportCounts>()> copy = [&] {
    return shelf.CopyDeskBookIn([&](std::size_t copied) { return progress.Report(kCopying, copied, 0); });
  };
  const std::optional<ImportCounts> copied = RunBeside(*dialog, progress, copy);
  if (!copied) throw BookFailure(u"コピーを取り消しました。サーバーのお届け先帳は変わっていません。");
  return *copied;
}

}  // namespace hakobune
