#pragma once
// The form for a new or edited book entry: the destination boxes, the three option groups,
// the name's reading, the company/department line and the note.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "book/book_entry.h"

namespace hakobune {

class BookEntryDialog : public QDialog {
 public:
  BookEntryDialog(const BookEntry& entry, QWidget* parent);
  // What the operator typed, with the id and dates of the entry it started from.
  BookEntry Entry() const;

 private:
  BookEntry start_;
  QLineEdit* postal_code_;
  QLineEdit* telephone_;
  QPlainTextEdit* address_;
  QLineEdit* name_;
  QLineEdit* reading_;
  QLineEdit* company_;
  QLineEdit* item_name_;
  QComboBox* handling_;
  QComboBox* time_band_;
  QComboBox* cool_;
  QPlainTextEdit* note_;
};

}  // namespace hakobune
