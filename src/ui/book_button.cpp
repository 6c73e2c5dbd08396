#include "ui/book_button.h"

#include <QKeySequence>
#include <QPointer>
#include <QPushButton>

#include "ui/book_window.h"
#include "ui/waybill_window.h"

namespace hakobune {

namespace {

// Right of the longest guide line (it ends at x 1235) and above the input frame (y 64).
constexpr QRect kPlace(1242, 6, 108, 52);
const QKeySequence kShortcut(Qt::CTRL | Qt::Key_B);

}  // namespace

void BuildBookButton(QWidget* window) {
  auto* button = new QPushButton(QStringLiteral("お届け先帳"), window);
  button->setObjectName(QStringLiteral("book_button"));
  button->setGeometry(kPlace);
  button->setShortcut(kShortcut);
  button->setToolTip(
      QStringLiteral("保存したお届け先を開きます (%1)").arg(kShortcut.toString(QKeySequence::NativeText)));
}

void ConnectBookButton(WaybillWindow& window, std::shared_ptr<const BookShelf> shelf) {
  auto* button = window.findChild<QPushButton*>(QStringLiteral("book_button"));
  QObject::connect(button, &QPushButton::clicked, &window, [&window, shelf, book = QPointer<BookWindow>()]() mutable {
    // A new window reads the book as it opens; one opened before only needs what other
    // programs have changed since.
    if (book) {
      book->ReloadIfChanged();
    } else {
      book = OpenBookWindow(window, shelf);
      if (!book) return;
    }
    book->show();
    book->raise();
    book->activateWindow();
  });
}

}  // namespace hakobune
