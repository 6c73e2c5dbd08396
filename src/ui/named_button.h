#pragma once
// A push button with an object name, by which the tests find it, and its caption as the
// name a screen reader says.
#include <QPushButton>
#include <QString>

namespace hakobune {

inline QPushButton* NamedButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setAccessibleName(caption);
  return button;
}

}  // namespace hakobune
