#pragma once
// 一括印刷 at the book window: the run over the chosen entries under a progress dialog whose
// 中止 stops it between waybills, and the one summary shown at the end.
#include <QDialog>
#include <QString>
#include <optional>
#include <span>

#include "book/batch_print.h"
#include "ui/waybill_window.h"

namespace hakobune {

// Runs the batch on the main window's model as a click runs a handler: what the operator
// typed goes into the model first, and the window shows the model again afterwards. The
// progress dialog is modal, so nothing else changes the model meanwhile, and the events it
// processes between waybills keep the windows drawn and 中止 clickable. Nothing when the
// run ended in an error the main window has already reported.
std::optional<BatchSummary> RunBatchWithProgress(WaybillWindow& main_window, std::span<const BookEntry> entries,
                                                 BookStorage& book, QWidget* parent);

// The summary in a read-only box that scrolls when the lists are long.
class BatchSummaryDialog : public QDialog {
 public:
  BatchSummaryDialog(const QString& text, QWidget* parent);
};

}  // namespace hakobune
