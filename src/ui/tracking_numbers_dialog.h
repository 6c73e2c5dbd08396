#pragma once
// After 一括印刷: the お問合せ番号 of each waybill printed, in the order printed. Each row
// takes its number (a barcode scanner's Enter moves to the next row); or, when the forms
// came off one pad in sequence, the first number is enough and the rest are counted on,
// each with its check digit worked out anew.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <vector>

#include "history/print_record.h"

namespace hakobune {

class TrackingNumbersDialog : public QDialog {
 public:
  TrackingNumbersDialog(const std::vector<PrintRecord>& printed, QWidget* parent);

  // The numbers checked, one per record in order; empty for a row left empty.
  const std::vector<std::u16string>& Numbers() const { return numbers_; }

  void accept() override;

 private:
  void CountOn();

  std::vector<QLineEdit*> boxes_;
  QCheckBox* consecutive_;
  QLabel* message_;
  std::vector<std::u16string> numbers_;
  // Rows whose check digit did not match, kept when 記録 is pressed again unchanged.
  std::vector<QString> warned_;
};

}  // namespace hakobune
