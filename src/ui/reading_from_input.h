#pragma once
// Fills a name's reading (フリガナ) from what the input method shows while the operator types
// the name: before conversion it is the kana typed, after it the kanji chosen. Qt hands the
// box each step as an input method event, and the kana seen last before a commit is the
// reading of what was committed.
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <string>

namespace hakobune {

class ReadingFromInput : public QObject {
 public:
  // Watches `name` and adds to `reading` while the reading is empty or all this filled in:
  // a reading the entry had, or one the operator typed, is never written over.
  ReadingFromInput(QLineEdit* name, QLineEdit* reading);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString ReadingOf(const std::u16string& commit) const;

  QLineEdit* reading_;
  bool following_;
  QString last_kana_;  // the composition's kana before it was converted
};

}  // namespace hakobune
