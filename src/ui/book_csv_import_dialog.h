#pragma once
// What an import would do, shown before anything is written: which header goes to which
// field, the headers that go nowhere and the required columns that are missing, the first
// rows as the book would keep them, the rows that cannot be kept with their lines, the
// fields a spreadsheet would take for formulas, and the choice for destinations already in
// the book. Import is offered only when every row can
// be kept.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "book/book_storage.h"
#include "book/csv_import.h"

namespace hakobune {

class BookCsvImportDialog : public QDialog {
 public:
  BookCsvImportDialog(const ImportPlan& plan, std::size_t duplicates, const QString& file_name, QWidget* parent);
  DuplicateChoice duplicates() const;

 private:
  QRadioButton* skip_;
  QRadioButton* update_;
};

// The most bad rows listed; the summary says how many there are in all.
inline constexpr int kMostBadRowsShown = 1000;
inline constexpr int kPreviewRows = 5;

}  // namespace hakobune
