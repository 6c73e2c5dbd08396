#include "ui/book_csv_actions.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>
#include <memory>
#include <span>

#include "book/csv_import.h"
#include "book/csv_writer.h"
#include "book/file_import.h"
#include "ui/book_csv_import_dialog.h"
#include "ui/book_window.h"
#include "ui/book_work.h"
#include "ui/csv_file_dialog.h"
#include "ui/named_button.h"
#include "ui/plain_message.h"
#include "ui/qt_text.h"

namespace hakobune {

namespace {

// Runs `work` with a book of its own on a thread of its own, with a progress dialog over the
// window whose 取り消し the work sees in `progress`. Without `open_book` (a window that has no
// second connection to its book) the work runs through `storage` on the window's thread.
template <typename Result>
Result WithBook(const QString& text, QWidget* window, BookStorage& storage, const BookReader& open_book,
                const std::function<Result(BookStorage&, WorkProgress&)>& work) {
  WorkProgress progress;  // before the dialog, whose 取り消し sets it, and gone after it
  const auto dialog = WorkDialog(text, window);
  dialog->setMinimumDuration(400);
  if (!open_book) return work(storage, progress);
  const std::function<Result()> beside = [&] {
    const std::unique_ptr<BookStorage> book = open_book();
    return work(*book, progress);
  };
  return RunBeside(*dialog, progress, beside);
}

std::filesystem::path PathOf(const QString& file) { return QFile::encodeName(file).toStdString(); }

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

}  // namespace

BookCsvActions::BookCsvActions(BookWindow& window, BookStorage& storage, const WaybillForm& sizes_from,
                               BookReader open_book)
    : QObject(&window), window_(window), storage_(storage), sizes_from_(sizes_from), open_book_(std::move(open_book)) {
  setObjectName(QStringLiteral("book.csv"));
  choose_import_file = [this] { return AskForImportFile(&window_); };
  choose_export_file = [this] { return AskForExportFile(&window_); };
  review = [](BookCsvImportDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
  inform = [this](const QString& message) {
    TellPlain(&window_, QMessageBox::Information, QStringLiteral("お届け先帳"), message);
  };
}

void BookCsvActions::AddButtons(QBoxLayout& row) {
  QPushButton* import =
      WithShortcut(NamedButton(QStringLiteral("インポート"), "book.import", &window_), Qt::CTRL | Qt::Key_I);
  QPushButton* export_ =
      WithShortcut(NamedButton(QStringLiteral("エクスポート"), "book.export", &window_), Qt::CTRL | Qt::Key_E);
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
  const std::filesystem::path path = PathOf(file);
  // The main window is behind the window-modal progress dialogs, so its size boxes, which
  // the check reads on the import's thread, stay as they are until the thread has ended.
  const WaybillForm& sizes_from = sizes_from_;
  try {
    // The file is read and checked, and its entries looked for in the book a piece at a
    // time; nothing of it is kept but what the preview shows.
    const std::function<CheckedFile(BookStorage&, WorkProgress&)> check = [&](BookStorage& book,
                                                                              WorkProgress& progress) {
      return CheckFileForBook(path, sizes_from, book, [&progress](std::size_t done, std::size_t total) {
        return progress.Report(u"CSV ファイルを読んで、行をチェックしています…", done, total);
      });
    };
    const CheckedFile checked =
        WithBook(QStringLiteral("CSV ファイルを読んでいます…"), &window_, storage_, open_book_, check);
    const ImportPlan& plan = checked.plan;
    BookCsvImportDialog dialog(plan, checked.duplicates, QFileInfo(file).fileName(), &window_);
    if (!review(dialog) || !plan.ready()) return;

    // The file is read again and written a piece at a time in the book's one transaction;
    // 取り消し stops the reading, and the transaction is rolled back with nothing written.
    const DuplicateChoice choice = dialog.duplicates();
    const std::function<ImportCounts(BookStorage&, WorkProgress&)> write = [&](BookStorage& book,
                                                                               WorkProgress& progress) {
      return ImportCheckedFile(path, plan, sizes_from, book, choice, [&progress](std::size_t done, std::size_t total) {
        return progress.Report(u"お届け先帳に書き込んでいます…", done, total);
      });
    };
    const ImportCounts counts =
        WithBook(QStringLiteral("お届け先帳に書き込んでいます…"), &window_, storage_, open_book_, write);
    window_.Reload();
    inform(QStringLiteral("インポートしました。追加 %1 件、上書き %2 件、飛ばした宛先 %3 件。")
               .arg(counts.added)
               .arg(counts.updated)
               .arg(counts.skipped));
  } catch (const CsvCancelled&) {
    // The operator stopped it; nothing was written.
  } catch (const CsvFailure& failure) {
    window_.tell(QStringLiteral("%1 をインポートできません。\n%2\nお届け先帳は変わっていません。")
                     .arg(QFileInfo(file).fileName(), ToQString(failure.message())));
  } catch (const BookFailure& failure) {
    window_.tell(ToQString(failure.message()) + QStringLiteral("\nお届け先帳は変わっていません。"));
    window_.Reload();
  }
}

namespace {

// Entries read and written at a time: a large book is never held whole.
constexpr std::size_t kEntriesWrittenTogether = 2000;

struct Exported {
  std::size_t entries = 0;
  std::optional<BadRow> refused;
  QString failed;  // the file could not be written, and why
  bool cancelled = false;
};

// Writes the book to `file` a piece at a time; the file is replaced only once the whole
// CSV is on the disk, and never when the export was refused or stopped.
Exported WriteBookFile(BookStorage& book, const QString& file, CsvEncoding encoding, WorkProgress& progress) {
  Exported result;
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) {
    result.failed = out.errorString();
    return result;
  }
  BookCsvWriter writer(encoding);
  auto write = [&out](const std::string& bytes) {
    return out.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  };
  bool written = true;
  book.Each(kEntriesWrittenTogether, [&](std::vector<BookEntry>& entries) {
    if (!writer.Add(entries)) return false;
    result.entries += entries.size();
    written = write(writer.TakeBytes());
    return written && progress.Report(u"お届け先を書き出しています…", result.entries, 0);
  });
  written = written && write(writer.TakeBytes());
  result.refused = writer.refused();
  result.cancelled = progress.cancelled;
  if (result.refused || result.cancelled) {
    out.cancelWriting();
  } else if (!written || !out.commit()) {
    result.failed = out.errorString();
  }
  return result;
}

}  // namespace

void BookCsvActions::Export() {
  const auto [file, encoding] = choose_export_file();
  if (file.isEmpty() || RefuseBookFile(file)) return;
  try {
    const std::function<Exported(BookStorage&, WorkProgress&)> work = [&file, encoding](BookStorage& book,
                                                                                        WorkProgress& progress) {
      return WriteBookFile(book, file, encoding, progress);
    };
    const Exported exported =
        WithBook(QStringLiteral("お届け先を書き出しています…"), &window_, storage_, open_book_, work);
    if (exported.cancelled) return;  // the operator stopped it; the file was not touched
    if (exported.refused) {
      // The reason names the entry and the column; a line of a file never written would not help.
      window_.tell(QStringLiteral("エクスポートをやめました（ファイルは書いていません）。\n%1")
                       .arg(ToQString(exported.refused->reason)));
      return;
    }
    if (!exported.failed.isEmpty()) {
      window_.tell(QStringLiteral("%1 に書き込めません（%2）。").arg(QFileInfo(file).fileName(), exported.failed));
      return;
    }
    inform(QStringLiteral("%1 件を %2（%3）に書き出しました。")
               .arg(exported.entries)
               .arg(QFileInfo(file).fileName(), ToQString(EncodingName(encoding))));
  } catch (const BookFailure& failure) {
    window_.tell(ToQString(failure.message()));
  }
}

}  // namespace hakobune
