#pragma once
// Long work on the book (an import, a copy) on a thread of its own, while the window's thread
// goes on answering: a window-modal progress dialog shows how far the work has come, and its
// 取り消し asks the work to stop.
#include <QEventLoop>
#include <QObject>
#include <QProgressDialog>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace hakobune {

// What the work's thread has done so far, and whether the operator asked it to stop. The
// window's thread reads the one and sets the other; the work checks the flag often.
struct WorkProgress {
  std::atomic<const char16_t*> what{u""};
  std::atomic<std::size_t> done{0};
  std::atomic<std::size_t> total{0};
  std::atomic<bool> cancelled{false};

  // For the work: reports and says whether to go on. Without a total, `done` is a count of
  // entries the dialog shows beside `doing`.
  bool Report(const char16_t* doing, std::size_t done_now, std::size_t total_now) {
    what = doing;
    total = total_now;
    done = done_now;
    return !cancelled;
  }
};

// A window-modal dialog over `parent` with 取り消し; it counts to 1000.
std::unique_ptr<QProgressDialog> WorkDialog(const QString& text, QWidget* parent);

// Shows the progress the work reports on the dialog until the work ends.
void ShowProgressWhile(QProgressDialog& dialog, WorkProgress& progress, QEventLoop& until_done);

// Runs `work` on a thread of its own while the window's thread goes on answering its
// events; the dialog shows the progress the work reports, and its 取り消し sets the flag.
// Returns the work's result, or throws what it threw, once the thread has ended.
template <typename Result>
Result RunBeside(QProgressDialog& dialog, WorkProgress& progress, const std::function<Result()>& work) {
  std::optional<Result> result;
  std::exception_ptr failure;
  QEventLoop until_done;
  std::jthread worker([&] {
    try {
      result.emplace(work());
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        &until_done, [&until_done] { until_done.quit(); }, Qt::QueuedConnection);
  });
  ShowProgressWhile(dialog, progress, until_done);
  worker.join();
  if (failure) std::rethrow_exception(failure);
  return std::move(*result);
}

}  // namespace hakobune
