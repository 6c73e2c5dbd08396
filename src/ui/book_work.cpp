#include "ui/book_work.h"

namespace hakobune {

namespace {

// How often the progress dialog shows how far the work has come.
constexpr int kProgressShownEveryMs = 50;

}  // namespace

std::unique_ptr<QProgressDialog> WorkDialog(const QString& text, QWidget* parent) {
  auto dialog = std::make_unique<QProgressDialog>(text, QStringLiteral("取り消し"), 0, 1000, parent);
  dialog->setObjectName(QStringLiteral("csv.progress"));
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setAutoReset(false);  // one pass of the file read is not yet the work done
  dialog->setAutoClose(false);
  return dialog;
}

void ShowProgressWhile(QProgressDialog& dialog, WorkProgress& progress, QEventLoop& until_done) {
  QTimer shown;
  shown.setInterval(kProgressShownEveryMs);
  QObject::connect(&shown, &QTimer::timeout, &dialog, [&dialog, &progress] {
    QString what = QString::fromUtf16(progress.what.load());
    const std::size_t total = progress.total;
    const std::size_t done = progress.done;
    if (total == 0 && done > 0) what += QStringLiteral("（%1 件）").arg(done);
    if (!what.isEmpty() && dialog.labelText() != what) dialog.setLabelText(what);
    if (total > 0) dialog.setValue(static_cast<int>(done * 1000 / total));
  });
  const QMetaObject::Connection cancel =
      QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&progress] { progress.cancelled = true; });
  shown.start();
  until_done.exec();
  QObject::disconnect(cancel);
}

}  // namespace hakobune
