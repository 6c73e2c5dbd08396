#pragma once
// A push button with an object name, by which the tests find it, and its caption as the
// name a screen reader says.
#include <QKeySequence>
#include <QPushButton>
#include <QString>

namespace hakobune {

inline QPushButton* NamedButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setAccessibleName(caption);
  return button;
}

// Gives the button its keys and says them in its tooltip, where the operator looks for them.
inline QPushButton* WithShortcut(QPushButton* button, const QKeySequence& keys) {
  button->setShortcut(keys);
  button->setToolTip(button->text() + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                     QStringLiteral(")"));
  return button;
}

}  // namespace hakobune
