#pragma once
// Work the operator does not need before the window shows runs once its first paint is
// done, so that the window appears as soon as it can. The paint event of a window comes
// before its children's and before the flush to the screen; an event posted then is
// handled once the whole paint is done and shown. Events of the same priority keep their
// order, so the work waits behind the input that came in before it.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace hakobune {

class FirstPaintWatcher : public QObject {
 public:
  FirstPaintWatcher(QWidget& window, std::function<void()> work, std::optional<std::chrono::milliseconds> at_the_latest,
                    Qt::EventPriority priority)
      : QObject(&window), window_(window), work_(std::move(work)), priority_(priority) {
    window.installEventFilter(this);
    if (at_the_latest) QTimer::singleShot(*at_the_latest, this, [this] { Run(); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !posted_) {
      posted_ = true;
      QCoreApplication::postEvent(this, new QEvent(QEvent::User), priority_);
    }
    return false;
  }
  void customEvent(QEvent*) override { Run(); }

 private:
  void Run() {
    if (done_) return;
    done_ = true;
    window_.removeEventFilter(this);
    deleteLater();
    work_();
  }

  QWidget& window_;
  std::function<void()> work_;
  Qt::EventPriority priority_;
  bool posted_ = false;
  bool done_ = false;
};

// `at_the_latest`: when the work runs anyway, for a window that is not painted (one shown
// on another desktop is not, under some window managers). `priority`: high for what must
// come before any other work waiting for the paint.
inline void AfterFirstPaint(QWidget& window, std::function<void()> work,
                            std::optional<std::chrono::milliseconds> at_the_latest,
                            Qt::EventPriority priority = Qt::NormalEventPriority) {
  new FirstPaintWatcher(window, std::move(work), at_the_latest, priority);
}

}  // namespace hakobune
