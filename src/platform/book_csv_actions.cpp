#include "platform/book_csv_actions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "book/csv_import.h"
#include "book/csv_writer.h"
#include "platform/book_csv_import_dialog.h"
#include "platform/book_window.h"
#include "platform/csv_file_dialog.h"
#include "platform/plain_message.h"
#include "platform/qt_text.h"

namespace hakobune {

namespace {

// How often the progress dialog shows how far the import's thread has come.
constexpr int kProgressShownEveryMs = 50;

// What the import's thread has done so far, and whether the operator asked it to stop.
// The window's thread reads the one and sets the other; the work checks the flag often.
struct WorkProgress {
  std::atomic<const char16_t*> what{u""};
  std::atomic<std::size_t> done{0};
  std::atomic<std::size_t> total{0};
  std::atomic<bool> cancelled{false};

  // For the reader and the checker: reports and says whether to go on.
  bool Report(const char16_t* doing, std::size_t done_now, std::size_t total_now) {
    what = doing;
    total = total_now;
    done = done_now;
    return !cancelled;
  }
};

// Runs `work` on a thread of its own while the window's thread goes on answering its
// events; the dialog shows the progress the work reports, and its 取り消し sets the flag.
// Returns the work's result, or throws what it threw, once the thread has ended.
template <typename Result>
Result RunBeside(QProgressDialog& dialog, WorkProgress& progress, const std::function<Result()>& work) {
  std::optional<Result> result;
  std::exception_ptr failure;
  QEventLoop until_done;
  QTimer shown;
  shown.setInterval(kProgressShownEveryMs);
  QObject::connect(&shown, &QTimer::timeout, &dialog, [&dialog, &progress] {
    const QString what = QString::fromUtf16(progress.what.load());
    if (!what.isEmpty() && dialog.labelText() != what) dialog.setLabelText(what);
    const std::size_t total = progress.total;
    if (total == 0 || dialog.maximum() == 0) return;  // a busy dialog has nothing to count
    dialog.setValue(static_cast<int>(progress.done * 1000 / total));
  });
  QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&progress] { progress.cancelled = true; });
  std::jthread worker([&] {
    try {
      result.emplace(work());
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        &until_done, [&until_done] { until_done.quit(); }, Qt::QueuedConnection);
  });
  shown.start();
  until_done.exec();
  worker.join();
  if (failure) std::rethrow_exception(failure);
  return std::move(*result);
}

// A window-modal dialog over the book window; the reading's counts to 1000, the writing's is
// only busy.
std::unique_ptr<QProgressDialog> ProgressDialog(const QString& text, const QString& cancel, bool counts,
                                                QWidget* parent) {
  auto dialog = std::make_unique<QProgressDialog>(text, cancel, 0, counts ? 1000 : 0, parent);
  dialog->setObjectName(QStringLiteral("csv.progress"));
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setAutoReset(false);  // the file read is not yet the rows checked
  dialog->setAutoClose(false);
  return dialog;
}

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
    struct Checked {
      ImportPlan plan;
      std::optional<std::size_t> duplicates;  // counted beside the checking when the book can be opened there
    };
    Checked checked;
    {
      WorkProgress progress;  // before the dialog, whose 取り消し sets it, and gone after it
      const auto dialog =
          ProgressDialog(QStringLiteral("CSV ファイルを読んでいます…"), QStringLiteral("取り消し"), true, &window_);
      dialog->setMinimumDuration(400);
      // The main window is behind this window-modal dialog, so its size boxes, which the
      // check reads on the import's thread, stay as they are until the thread has ended.
      const std::function<Checked()> work = [&progress, path = PathOf(file), &sizes_from = sizes_from_,
                                             open_book = open_book_] {
        Checked result;
        {
          const CsvDocument document = ReadCsvFile(path, [&progress](std::size_t done, std::size_t total) {
            return progress.Report(u"CSV ファイルを読んでいます…", done, total);
          });
          result.plan = PlanImport(document, sizes_from, [&progress](std::size_t done, std::size_t total) {
            return progress.Report(u"行をチェックしています…", done, total);
          });
        }
        if (progress.cancelled) throw CsvCancelled();
        if (open_book && result.plan.ready()) {
          progress.Report(u"お届け先帳と照らし合わせています…", 0, 0);
          result.duplicates = CountDuplicates(result.plan.entries, open_book()->All());
          if (progress.cancelled) throw CsvCancelled();
        }
        return result;
      };
      checked = RunBeside(*dialog, progress, work);
    }
    ImportPlan& plan = checked.plan;
    const std::size_t duplicates =
        checked.duplicates ? *checked.duplicates : CountDuplicates(plan.entries, storage_.All());
    BookCsvImportDialog dialog(plan, duplicates, QFileInfo(file).fileName(), &window_);
    if (!review(dialog) || !plan.ready()) return;

    ImportCounts counts;
    {
      // One transaction of the storage: it cannot be cancelled half way, only shown to be busy.
      WorkProgress nothing_to_count;
      const auto progress = ProgressDialog(QStringLiteral("お届け先帳に書き込んでいます…\n"
                                                          "全部を一度に書き込むので、途中で取り消すことはできません。"),
                                           QString(), false, &window_);
      progress->setMinimumDuration(0);
      progress->setValue(0);
      if (open_book_) {
        const std::function<ImportCounts()> work = [&plan, choice = dialog.duplicates(), open_book = open_book_] {
          return open_book()->Import(plan.entries, choice);
        };
        counts = RunBeside(*progress, nothing_to_count, work);
      } else {
        QCoreApplication::processEvents();
        counts = storage_.Import(plan.entries, dialog.duplicates());
      }
    }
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
  if (result.refused || progress.cancelled) {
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
    Exported exported;
    {
      WorkProgress progress;
      const auto dialog =
          ProgressDialog(QStringLiteral("お届け先を書き出しています…"), QStringLiteral("取り消し"), false, &window_);
      dialog->setMinimumDuration(400);
      if (open_book_) {
        const std::function<Exported()> work = [&progress, file, encoding, open_book = open_book_] {
          return WriteBookFile(*open_book(), file, encoding, progress);
        };
        exported = RunBeside(*dialog, progress, work);
      } else {
        exported = WriteBookFile(storage_, file, encoding, progress);
      }
      if (progress.cancelled) return;  // the operator stopped it; the file was not touched
    }
    if (exported.refused) {
      window_.tell(QStringLiteral("エクスポートをやめました（ファイルは書いていません）。\n%1: %2")
                       .arg(Where(*exported.refused), ToQString(exported.refused->reason)));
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
