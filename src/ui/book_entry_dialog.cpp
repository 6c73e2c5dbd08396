#include "ui/book_entry_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>

#include "book/csv_columns.h"
#include "ui/qt_text.h"
#include "ui/reading_from_input.h"
#include "waybill/option_vocabulary.h"

namespace hakobune {

namespace {

template <std::size_t N>
QComboBox* Choices(const OptionVocabulary<N>& vocabulary, int chosen, QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (const char16_t* caption : vocabulary.options) box->addItem(QString::fromUtf16(caption));
  box->setCurrentIndex(static_cast<int>(KnownOption(chosen, vocabulary.kNone)));
  return box;
}

QLineEdit* Line(const std::u16string& text, QWidget* parent) { return new QLineEdit(ToQString(text), parent); }

}  // namespace

BookEntryDialog::BookEntryDialog(const BookEntry& entry, QWidget* parent) : QDialog(parent), start_(entry) {
  setWindowTitle(entry.id ? QStringLiteral("宛先の編集") : QStringLiteral("新しい宛先"));
  postal_code_ = Line(entry.postal_code, this);
  telephone_ = Line(entry.telephone, this);
  address_ = new QPlainTextEdit(ToWidgetLines(entry.address), this);
  address_->setTabChangesFocus(true);
  name_ = Line(entry.name, this);
  reading_ = Line(entry.reading, this);
  reading_->setPlaceholderText(QStringLiteral("氏名を入力すると読みが入ります"));
  new ReadingFromInput(name_, reading_);
  company_ = Line(entry.company, this);
  item_name_ = Line(entry.item_name, this);
  handling_ = Choices(kHandlingMarks, entry.handling, this);
  time_band_ = Choices(kTimeBands, entry.time_band, this);
  cool_ = Choices(kCoolMarks, entry.cool, this);
  note_ = new QPlainTextEdit(ToWidgetLines(entry.note), this);
  note_->setTabChangesFocus(true);

  auto* form = new QFormLayout(this);
  // The entry's fields are named as the book's list and its CSV files name them.
  const std::pair<std::u16string, QWidget*> rows[] = {{ColumnLabel(BookColumn::PostalCode), postal_code_},
                                                      {ColumnLabel(BookColumn::Telephone), telephone_},
                                                      {ColumnLabel(BookColumn::Address), address_},
                                                      {ColumnLabel(BookColumn::Name), name_},
                                                      {ColumnLabel(BookColumn::Reading), reading_},
                                                      {ColumnLabel(BookColumn::Company), company_},
                                                      {ColumnLabel(BookColumn::ItemName), item_name_},
                                                      {kHandlingMarks.caption, handling_},
                                                      {kTimeBands.caption, time_band_},
                                                      {kCoolMarks.caption, cool_},
                                                      {ColumnLabel(BookColumn::Note), note_}};
  for (const auto& [caption, widget] : rows) {
    widget->setAccessibleName(ToQString(caption));
    form->addRow(ToQString(caption), widget);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

BookEntry BookEntryDialog::Entry() const {
  BookEntry entry = start_;
  entry.postal_code = FromQString(postal_code_->text());
  entry.telephone = FromQString(telephone_->text());
  entry.address = FromWidgetLines(address_->toPlainText());
  entry.name = FromQString(name_->text());
  entry.reading = FromQString(reading_->text());
  entry.company = FromQString(company_->text());
  entry.item_name = FromQString(item_name_->text());
  entry.handling = handling_->currentIndex();
  entry.time_band = time_band_->currentIndex();
  entry.cool = cool_->currentIndex();
  entry.note = FromWidgetLines(note_->toPlainText());
  return entry;
}

}  // namespace hakobune
