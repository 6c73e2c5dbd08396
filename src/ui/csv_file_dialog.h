#pragma once
// The file dialogs of インポート and エクスポート. They never open a file to tell its type:
// the book's own files (okurisaki.sqlite and its -wal and -shm) lie in the same folder, and
// closing any descriptor of them drops the locks SQLite holds for this whole process.
#include <QString>
#include <QWidget>
#include <utility>

#include "book/csv_reader.h"

namespace hakobune {

// The CSV file to import; empty when the operator cancels.
QString AskForImportFile(QWidget* parent);

// The file to export to and the encoding the operator chose; an empty name when cancelled.
std::pair<QString, CsvEncoding> AskForExportFile(QWidget* parent);

}  // namespace hakobune
