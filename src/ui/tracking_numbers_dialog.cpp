#include "ui/tracking_numbers_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "history/tracking_number.h"
#include "ui/qt_text.h"

namespace hakobune {

TrackingNumbersDialog::TrackingNumbersDialog(const std::vector<PrintRecord>& printed, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("tracking_numbers"));
  setWindowTitle(QStringLiteral("お問合せ番号の入力"));
  resize(560, 420);
  auto* layout = new QVBoxLayout(this);
  auto* guide =
      new QLabel(QStringLiteral("印刷した順に送り状のお問合せ番号を入れてください。空欄は記録しません。"), this);
  guide->setWordWrap(true);
  layout->addWidget(guide);
  consecutive_ = new QCheckBox(QStringLiteral("連続した送り状（最初の番号から順に数える）(&S)"), this);
  consecutive_->setObjectName(QStringLiteral("tracking_numbers.consecutive"));
  consecutive_->setAccessibleName(QStringLiteral("連続した送り状"));
  layout->addWidget(consecutive_);

  auto* rows = new QWidget(this);
  auto* form = new QFormLayout(rows);
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const RecordSummary summary = Summarise(printed[i]);
    const QString name = QStringLiteral("%1. %2").arg(i + 1).arg(ToQString(summary.destination_name));
    auto* box = new QLineEdit(rows);
    box->setObjectName(QStringLiteral("tracking_numbers.row%1").arg(i));
    box->setAccessibleName(name + QStringLiteral(" お問合せ番号"));
    box->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferNumbers);
    form->addRow(name, box);
    boxes_.push_back(box);
    // A scanner ends each number with Enter: on to the next row, not out of the dialog.
    connect(box, &QLineEdit::returnPressed, this, [this, i] {
      if (i == 0 && consecutive_->isChecked()) CountOn();
      if (i + 1 < boxes_.size()) boxes_[i + 1]->setFocus(Qt::OtherFocusReason);
    });
  }
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(rows);
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll);
  if (!boxes_.empty()) {
    connect(boxes_.front(), &QLineEdit::textEdited, this, [this] {
      if (consecutive_->isChecked()) CountOn();
    });
  }
  connect(consecutive_, &QCheckBox::toggled, this, [this](bool on) {
    for (std::size_t i = 1; i < boxes_.size(); ++i) boxes_[i]->setReadOnly(on);
    if (on) CountOn();
  });

  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("tracking_numbers.message"));
  message_->setAccessibleName(QStringLiteral("お問合せ番号の知らせ"));
  layout->addWidget(message_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* keep = buttons->addButton(QStringLiteral("記録"), QDialogButtonBox::AcceptRole);
  keep->setObjectName(QStringLiteral("tracking_numbers.keep"));
  keep->setAutoDefault(false);
  keep->setShortcut(Qt::CTRL | Qt::Key_Return);
  keep->setToolTip(QStringLiteral("記録 (Ctrl+Enter)"));
  QPushButton* later = buttons->addButton(QStringLiteral("記録しない"), QDialogButtonBox::RejectRole);
  later->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  warned_.resize(boxes_.size());
}

void TrackingNumbersDialog::CountOn() {
  if (boxes_.empty()) return;
  const std::u16string first = FromQString(boxes_.front()->text());
  for (std::size_t i = 1; i < boxes_.size(); ++i) {
    const std::optional<std::u16string> counted = CountedOn(first, i);
    boxes_[i]->setText(counted ? ToQString(*counted) : QString());
  }
  if (!first.empty() && !CountedOn(first, 0))
    message_->setText(QStringLiteral("最初の番号: ") + ToQString(TrackingMessage(CheckTrackingNumber(first).fault)));
  else
    message_->clear();
}

void TrackingNumbersDialog::accept() {
  std::vector<std::u16string> numbers;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const QString typed = boxes_[i]->text();
    if (typed.trimmed().isEmpty()) {
      numbers.emplace_back();
      continue;
    }
    const TrackingCheck check = CheckTrackingNumber(FromQString(typed));
    const bool confirmed = check.fault == TrackingFault::kCheckDigit && warned_[i] == typed;
    if (!check.ok() && !confirmed) {
      QString said = QStringLiteral("%1行目: ").arg(i + 1) + ToQString(TrackingMessage(check.fault));
      if (check.fault == TrackingFault::kCheckDigit) {
        warned_[i] = typed;
        said += QStringLiteral("このままでよければもう一度「記録」。");
      }
      message_->setText(said);
      message_->setToolTip(said);
      boxes_[i]->setFocus(Qt::OtherFocusReason);
      boxes_[i]->selectAll();
      return;
    }
    numbers.push_back(check.digits);
  }
  numbers_ = std::move(numbers);
  QDialog::accept();
}

}  // namespace hakobune
