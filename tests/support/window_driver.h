#pragma once
// Working the real window as the operator does, by the controls' names: find a control,
// type into a box, click a button, an option or a list entry, and read a caption, a box's text and its
// colour back from the widgets.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QtTest/QTest>

#include <ostream>

#include "ui/waybill_widgets.h"

// Failure messages show a QString as its text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace hakobune::testing {

class WindowDriver {
 public:
  explicit WindowDriver(QWidget& window) : window_(window) {}

  // The control of that name and kind; a failure of the test when there is none.
  template <typename T = QWidget>
  T* Find(const QString& name) const {
    T* widget = window_.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }

  // A left click near the top-left corner, where an option button has its circle.
  void Click(const QString& name) const {
    if (QWidget* widget = Find(name)) QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
  }

  // A click on the entry of a list that reads exactly `entry`, scrolled into view first;
  // a fatal failure of the test when no single entry reads so.
  void ClickEntry(const QString& list_name, const QString& entry) const {
    auto* list = Find<QListWidget>(list_name);
    if (!list) return;
    const QList<QListWidgetItem*> items = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << "entries reading " << entry.toStdString();
    list->scrollToItem(items.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
  }

  // Empties the box and types `text` into it. Japanese text arrives through the input
  // method as committed strings; a line break ("\n") is the Enter key.
  void Type(const QString& box, const QString& text) const {
    QWidget* widget = Find(box);
    if (!widget) return;
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      line->clear();
    } else {
      qobject_cast<QPlainTextEdit*>(widget)->clear();
    }
    TypeAtCursor(box, text);
  }

  // Types `text` where the box's cursor stands, keeping what the box holds.
  void TypeAtCursor(const QString& box, const QString& text) const {
    QWidget* widget = Find(box);
    if (!widget) return;
    widget->setFocus();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(widget, Qt::Key_Return);
      QInputMethodEvent commit;
      commit.setCommitString(lines[i]);
      QApplication::sendEvent(widget, &commit);
    }
  }

  // What a label or a button shows.
  QString Caption(const QString& name) const {
    if (auto* label = window_.findChild<QLabel*>(name)) return label->text();
    auto* button = Find<QAbstractButton>(name);
    return button ? button->text() : QString();
  }

  QString Text(const QString& box) const {
    QWidget* widget = Find(box);
    return widget ? BoxText(widget) : QString();
  }

  QColor BoxColour(const QString& box) const {
    QWidget* widget = Find(box);
    return widget ? widget->palette().color(QPalette::Base) : QColor();
  }

 private:
  QWidget& window_;
};

}  // namespace hakobune::testing
