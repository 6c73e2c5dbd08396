#include "platform/book_csv_actions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>

#include "book/csv_import.h"
#include "book/csv_writer.h"
#include "platform/book_csv_import_dialog.h"
#include "platform/book_window.h"
#include "platform/csv_file_dialog.h"
#include "platform/plain_message.h"
#include "platform/qt_text.h"

namespace hakobune {

namespace {

// The checking reports back this often, so the progress stays live without slowing it.
constexpr std::size_t kRowsPerProgressStep = 250;

std::filesystem::path PathOf(const QString& file) { return QFile::encodeName(file).toStdString(); }

QString Where(const BadRow& row) {
  return row.column.empty() ? QStringLiteral("%1 行目").arg(row.line)
                            : QStringLiteral("%1 行目の %2").arg(row.line).arg(ToQString(row.column));
}

// Whether `chosen` is one of the book's own files, by what it is (a link to the book is the
// book) and by name (a -journal not there yet). Only looked at, never opened.
bool IsOneOf(const std::filesystem::path& chosen, const std::vector<std::filesystem::path>& files) {
  std::error_code ignored;
  const std::filesystem::path named = std::filesystem::weakly_canonical(chosen, ignored);
  for (const std::filesystem::path& file : files) {
    if (std::filesystem::equivalent(chosen, file, ignored)) return true;
    if (!named.empty() && named == std::filesystem::weakly_canonical(file, ignored)) return true;
  }
  return false;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setAccessibleName(caption);
  return button;
}

}  // namespace

BookCsvActions::BookCsvActions(BookWindow& window, BookStorage& storage, const WaybillForm& sizes_from)
    : QObject(&window), window_(window), storage_(storage), sizes_from_(sizes_from) {
  setObjectName(QStringLiteral("book.csv"));
  choose_import_file = [this] { return AskForImportFile(&window_); };
  choose_export_file = [this] { return AskForExportFile(&window_); };
  review = [](BookCsvImportDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
  inform = [this](const QString& message) {
    TellPlain(&window_, QMessageBox::Information, QStringLiteral("お届け先帳"), message);
  };
}

void BookCsvActions::AddButtons(QBoxLayout& row) {
  QPushButton* import = Button(QStringLiteral("インポート"), "book.import", &window_);
  QPushButton* export_ = Button(QStringLiteral("エクスポート"), "book.export", &window_);
  row.addWidget(import);
  row.addWidget(export_);
  connect(import, &QPushButton::clicked, this, [this] { Import(); });
  connect(export_, &QPushButton::clicked, this, [this] { Export(); });
}

// Reading one of the book's files would drop SQLite's locks when it is closed, and an export
// would replace the book with a CSV.
bool BookCsvActions::RefuseBookFile(const QString& file) {
  if (!IsOneOf(PathOf(file), storage_.OwnFiles())) return false;
  window_.tell(
      QStringLiteral("%1 はお届け先帳のファイルです。CSV ファイルを選んでください。").arg(QFileInfo(file).fileName()));
  return true;
}

void BookCsvActions::Import() {
  const QString file = choose_import_file();
  if (file.isEmpty() || RefuseBookFile(file)) return;
  try {
    ImportPlan plan;
    {
      QProgressDialog progress(QStringLiteral("CSV ファイルを読んでいます…"), QStringLiteral("取り消し"), 0, 0,
                               &window_);
      progress.setObjectName(QStringLiteral("csv.progress"));
      progress.setWindowModality(Qt::WindowModal);
      progress.setMinimumDuration(400);
      const CsvDocument document = ReadCsvFile(PathOf(file));
      progress.setLabelText(QStringLiteral("行をチェックしています…"));
      plan = PlanImport(document, sizes_from_, [&progress](std::size_t done, std::size_t total) {
        if (done % kRowsPerProgressStep != 0 && done != total) return true;
        progress.setMaximum(static_cast<int>(total));
        progress.setValue(static_cast<int>(done));
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
      });
      if (progress.wasCanceled()) return;
    }
    BookCsvImportDialog dialog(plan, CountDuplicates(plan.entries, storage_.All()), QFileInfo(file).fileName(),
                               &window_);
    if (!review(dialog) || !plan.ready()) return;

    ImportCounts counts;
    {
      // One transaction of the storage: it cannot be cancelled half way, only shown to be busy.
      QProgressDialog progress(QStringLiteral("お届け先帳に書き込んでいます…"), QString(), 0, 0, &window_);
      progress.setWindowModality(Qt::WindowModal);
      progress.setMinimumDuration(0);
      progress.setValue(0);
      QCoreApplication::processEvents();
      counts = storage_.Import(plan.entries, dialog.duplicates());
    }
    window_.Reload();
    inform(QStringLiteral("インポートしました。追加 %1 件、上書き %2 件、飛ばした宛先 %3 件。")
               .arg(counts.added)
               .arg(counts.updated)
               .arg(counts.skipped));
  } catch (const CsvFailure& failure) {
    window_.tell(QStringLiteral("%1 をインポートできません。\n%2\nお届け先帳は変わっていません。")
                     .arg(QFileInfo(file).fileName(), ToQString(failure.message())));
  } catch (const BookFailure& failure) {
    window_.tell(ToQString(failure.message()) + QStringLiteral("\nお届け先帳は変わっていません。"));
    window_.Reload();
  }
}

void BookCsvActions::Export() {
  const auto [file, encoding] = choose_export_file();
  if (file.isEmpty() || RefuseBookFile(file)) return;
  try {
    const std::vector<BookEntry> entries = storage_.All();
    const CsvWriting writing = WriteBookCsv(entries, encoding);
    if (!writing.ok()) {
      window_.tell(QStringLiteral("エクスポートをやめました（ファイルは書いていません）。\n%1: %2")
                       .arg(Where(*writing.refused), ToQString(writing.refused->reason)));
      return;
    }
    // QSaveFile replaces the chosen file only once the whole CSV is on the disk.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(writing.bytes.data(), static_cast<qint64>(writing.bytes.size())) !=
            static_cast<qint64>(writing.bytes.size()) ||
        !out.commit()) {
      window_.tell(QStringLiteral("%1 に書き込めません（%2）。").arg(QFileInfo(file).fileName(), out.errorString()));
      return;
    }
    inform(QStringLiteral("%1 件を %2（%3）に書き出しました。")
               .arg(entries.size())
               .arg(QFileInfo(file).fileName(), ToQString(EncodingName(encoding))));
  } catch (const BookFailure& failure) {
    window_.tell(ToQString(failure.message()));
  }
}

}  // namespace hakobune
