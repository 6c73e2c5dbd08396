#include "ui/reading_from_input.h"

#include <QInputMethodEvent>

#include "book/reading.h"
#include "ui/qt_text.h"

namespace hakobune {

ReadingFromInput::ReadingFromInput(QLineEdit* name, QLineEdit* reading)
    : QObject(name), reading_(reading), following_(reading->text().isEmpty()) {
  name->installEventFilter(this);
  // Emptied by the operator, the reading follows the name again.
  connect(reading, &QLineEdit::textEdited, this, [this](const QString& text) { following_ = text.isEmpty(); });
  connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.isEmpty() && following_) reading_->clear();
  });
}

// Kana committed as they are are their own reading; kanji, the kana they were made from; a
// space between family and given name, one full-width space.
QString ReadingFromInput::ReadingOf(const std::u16string& commit) const {
  if (commit.find_first_not_of(u" \u3000") == std::u16string::npos) {
    const QString& reading = reading_->text();
    return reading.isEmpty() || reading.endsWith(u'\u3000') ? QString() : QStringLiteral("\u3000");
  }
  return ToQString(KatakanaReading(IsKanaText(commit) ? commit : FromQString(last_kana_)));
}

bool ReadingFromInput::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::InputMethod) return QObject::eventFilter(watched, event);
  const auto* input = static_cast<QInputMethodEvent*>(event);
  const std::u16string preedit = FromQString(input->preeditString());
  if (IsKanaText(preedit)) last_kana_ = input->preeditString();
  const std::u16string commit = FromQString(input->commitString());
  if (!commit.empty()) {
    if (following_) reading_->setText(reading_->text() + ReadingOf(commit));
    last_kana_.clear();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace hakobune
