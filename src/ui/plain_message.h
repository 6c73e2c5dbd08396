#pragma once
// Message boxes that show their text as it is written. A name typed at a desk or read from
// a CSV file may look like markup (<h1>…); a box left to guess would render it.
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace hakobune {

void TellPlain(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

// Yes or No; true for Yes.
bool AskPlain(QWidget* parent, const QString& title, const QString& question);

}  // namespace hakobune
