// The work left for after the window's first paint: not before it, once after it, and
// once anyway for a window that is never painted.
#include "shell/after_first_paint.h"

#include <gtest/gtest.h>
#include <QPaintEvent>
#include <QtTest/QTest>

#include <chrono>

namespace hakobune {
namespace {

using std::chrono::milliseconds;

class CountedWindow : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    QWidget::paintEvent(event);
  }
};

TEST(AfterFirstPaint, TheWorkRunsOnceTheWindowIsPaintedAndOnlyOnce) {
  CountedWindow window;
  int runs = 0, paints_before = -1;
  AfterFirstPaint(
      window,
      [&] {
        ++runs;
        paints_before = window.paints;
      },
      milliseconds(200));
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 0) << "nothing runs before the window shows";
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 5000));
  EXPECT_EQ(paints_before, 1);
  window.update();
  QTest::qWait(400);  // past the latest time, and a second paint
  EXPECT_EQ(runs, 1);
}

TEST(AfterFirstPaint, AWindowNeverPaintedGetsTheWorkAtTheLatestTimeGiven) {
  QWidget window;
  int runs = 0;
  AfterFirstPaint(
      window, [&] { ++runs; }, milliseconds(100));
  QTest::qWait(20);
  EXPECT_EQ(runs, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 5000));
  window.show();
  QTest::qWait(100);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace hakobune
