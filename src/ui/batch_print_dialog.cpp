#include "ui/batch_print_dialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QVBoxLayout>

namespace hakobune {

namespace {

constexpr char16_t kTitle[] = u"一括印刷";

}  // namespace

std::optional<BatchSummary> RunBatchWithProgress(WaybillWindow& main_window, std::span<const BookEntry> entries,
                                                 BookStorage& book, QWidget* parent) {
  const int total = static_cast<int>(entries.size());
  QProgressDialog progress(QString(), QStringLiteral("中止"), 0, total, parent);
  progress.setObjectName(QStringLiteral("batch.progress"));
  progress.setWindowTitle(QString::fromUtf16(kTitle));
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  // Shown at once rather than after QProgressDialog's wait: a waybill takes long enough
  // that the operator should see the run start and have 中止 from the first one on.
  progress.show();

  std::optional<BatchSummary> summary;
  main_window.Run([&] {
    summary = PrintBatch(main_window.model(), entries, book, [&progress](std::size_t done, std::size_t all) {
      progress.setLabelText(QStringLiteral("%1 / %2 枚目を印刷しています…").arg(done + 1).arg(all));
      progress.setValue(static_cast<int>(done));  // processes events, 中止 among them
      return !progress.wasCanceled();
    });
  });
  progress.close();
  return summary;
}

BatchSummaryDialog::BatchSummaryDialog(const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("batch.summary"));
  setWindowTitle(QStringLiteral("一括印刷の結果"));
  resize(560, 360);
  auto* shown = new QPlainTextEdit(text, this);
  shown->setObjectName(QStringLiteral("batch.summary_text"));
  shown->setAccessibleName(QStringLiteral("一括印刷の結果"));
  shown->setReadOnly(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(shown);
  layout->addWidget(buttons);
}

}  // namespace hakobune
