// Under LANG=ja_JP.UTF-8 (set by japanese_locale_main.cpp): Qt's own texts, such as the
// standard buttons of the book's question and of the entry form, come from Qt's Japanese
// catalogue once it is installed as the program installs it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "ui/book_entry_dialog.h"
#include "ui/qt_translations.h"

namespace hakobune {
namespace {

TEST(JapaneseQtTexts, TheStandardButtonsSpeakJapanese) {
  ASSERT_EQ(QLocale::system().language(), QLocale::Japanese) << "run with LANG=ja_JP.UTF-8";
  // Before Qt's catalogue is installed, its buttons are English: what the program showed.
  QMessageBox before(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(before.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Yes"));

  InstallQtTranslations(*qApp);
  QMessageBox question(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_TRUE(question.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")))
      << question.button(QMessageBox::Yes)->text().toStdString();
  EXPECT_TRUE(question.button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")))
      << question.button(QMessageBox::No)->text().toStdString();

  const BookEntryDialog entry(BookEntry{}, nullptr);
  const auto* buttons = entry.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text().remove(u'&'), QStringLiteral("OK"));
  EXPECT_TRUE(buttons->button(QDialogButtonBox::Cancel)->text().startsWith(QStringLiteral("キャンセル")))
      << buttons->button(QDialogButtonBox::Cancel)->text().toStdString();
}

}  // namespace
}  // namespace hakobune
