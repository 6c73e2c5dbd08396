#include "ui/plain_message.h"

namespace hakobune {

namespace {

int ShowPlain(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
              QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, text, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  return box.exec();
}

}  // namespace

void TellPlain(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  ShowPlain(parent, icon, title, text, QMessageBox::Ok);
}

bool AskPlain(QWidget* parent, const QString& title, const QString& question) {
  return ShowPlain(parent, QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

}  // namespace hakobune
