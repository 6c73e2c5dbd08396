#include "ui/book_csv_import_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt_text.h"

namespace hakobune {

namespace {

QTableWidget* Table(const char* name, const QStringList& headers, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(QString::fromUtf8(name));
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setVisible(false);
  table->verticalHeader()->setDefaultSectionSize(22);  // as dense as the book's own table
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

void AddRow(QTableWidget* table, const QStringList& cells) {
  const int row = table->rowCount();
  table->insertRow(row);
  for (int column = 0; column < cells.size(); ++column)
    table->setItem(row, column, new QTableWidgetItem(cells[column]));
}

QString OneLine(const std::u16string& text) {
  return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString Summary(const ImportPlan& plan, std::size_t duplicates, const QString& file_name) {
  QStringList lines;
  lines << QStringLiteral("%1（%2）: 見出しの下に %3 行")
               .arg(file_name, ToQString(EncodingName(plan.encoding)))
               .arg(plan.rows);
  if (std::none_of(plan.mapping.columns.begin(), plan.mapping.columns.end(),
                   [](const auto& c) { return c.has_value(); }))
    lines << QStringLiteral(
        "見出しが一つも分かりません。1 行目が見出しか、ファイルの文字コードが合っているか確かめてください。");
  if (!plan.mapping.missing.empty()) {
    QStringList missing;
    for (const std::u16string& column : plan.mapping.missing) missing << ToQString(column);
    lines << QStringLiteral("必要な列がありません: %1。見出しを直してからもう一度インポートしてください。")
                 .arg(missing.join(QStringLiteral("、")));
  }
  if (plan.formula_fields > 0)
    lines << QStringLiteral(
                 "表計算ソフトで数式として扱われる欄が %1 個あります（下の一覧）。お届け先帳には文字のまま入り、"
                 "エクスポートでは先頭に ' を付けて数式にならないようにします。")
                 .arg(plan.formula_fields);
  if (plan.bad_rows > 0)
    lines << QStringLiteral(
                 "取り込めない行が %1 行あります。直してからもう一度インポートしてください（何も書き込みません）。")
                 .arg(plan.bad_rows);
  if (plan.ready()) {
    lines << QStringLiteral("%1 件をお届け先帳に取り込めます。").arg(plan.accepted);
    if (duplicates > 0)
      lines << QStringLiteral("そのうち %1 件は、同じ氏名と電話番号の宛先がすでにあります。").arg(duplicates);
  }
  if (plan.mapping.usable() && plan.rows == 0) lines << QStringLiteral("見出しの下に行がありません。");
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

BookCsvImportDialog::BookCsvImportDialog(const ImportPlan& plan, std::size_t duplicates, const QString& file_name,
                                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("csv_import_dialog"));
  setWindowTitle(QStringLiteral("CSV のインポート"));
  resize(900, 640);

  auto* summary = new QLabel(Summary(plan, duplicates, file_name), this);
  summary->setObjectName(QStringLiteral("csv.summary"));
  summary->setWordWrap(true);

  QTableWidget* mapping = Table("csv.mapping", {QStringLiteral("CSV の見出し"), QStringLiteral("入る項目")}, this);
  for (std::size_t i = 0; i < plan.header.size(); ++i) {
    const std::optional<BookColumn>& column = plan.mapping.columns[i];
    AddRow(mapping,
           {ToQString(plan.header[i]), column ? ToQString(ColumnLabel(*column)) : QStringLiteral("（使いません）")});
  }

  QStringList preview_headers;
  for (BookColumn column : {BookColumn::Name, BookColumn::Reading, BookColumn::Company, BookColumn::PostalCode,
                            BookColumn::Telephone, BookColumn::Address, BookColumn::ItemName, BookColumn::Handling,
                            BookColumn::TimeBand, BookColumn::Cool, BookColumn::Note})
    preview_headers << ToQString(ColumnLabel(column));
  QTableWidget* preview = Table("csv.preview", preview_headers, this);
  for (std::size_t i = 0; i < plan.entries.size() && i < kPreviewRows; ++i) {
    const BookEntry& entry = plan.entries[i];
    AddRow(preview, {ToQString(entry.name), ToQString(entry.reading), ToQString(entry.company),
                     ToQString(entry.postal_code), ToQString(entry.telephone), OneLine(entry.address),
                     ToQString(entry.item_name), ToQString(LabelOfOption(BookColumn::Handling, entry.handling)),
                     ToQString(LabelOfOption(BookColumn::TimeBand, entry.time_band)),
                     ToQString(LabelOfOption(BookColumn::Cool, entry.cool)), OneLine(entry.note)});
  }

  QTableWidget* bad = Table("csv.bad", {QStringLiteral("行"), QStringLiteral("列"), QStringLiteral("理由")}, this);
  for (std::size_t i = 0; i < plan.bad.size() && i < kMostBadRowsShown; ++i) {
    const BadRow& row = plan.bad[i];
    AddRow(bad, {QString::number(row.line), ToQString(row.column), ToQString(row.reason)});
  }
  bad->resizeColumnToContents(0);

  QTableWidget* formulas =
      Table("csv.formulas", {QStringLiteral("行"), QStringLiteral("列"), QStringLiteral("数式になる内容")}, this);
  for (const FormulaField& field : plan.formulas)
    AddRow(formulas, {QString::number(field.line), ToQString(field.column), OneLine(field.text)});
  formulas->resizeColumnToContents(0);
  auto* formulas_title = new QLabel(QStringLiteral("表計算ソフトで数式になる欄（文字のまま取り込みます）"), this);
  // Most files have none; the list takes room only when there is something to see.
  formulas->setVisible(!plan.formulas.empty());
  formulas_title->setVisible(!plan.formulas.empty());

  auto* choice = new QGroupBox(QStringLiteral("同じ氏名と電話番号の宛先がすでにあるとき"), this);
  skip_ = new QRadioButton(QStringLiteral("飛ばす（今の宛先を残す）"), choice);
  skip_->setObjectName(QStringLiteral("csv.skip"));
  update_ = new QRadioButton(QStringLiteral("CSV の内容で上書きする"), choice);
  update_->setObjectName(QStringLiteral("csv.update"));
  skip_->setChecked(true);
  auto* choice_layout = new QHBoxLayout(choice);
  choice_layout->addWidget(skip_);
  choice_layout->addWidget(update_);
  choice_layout->addStretch();

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* import = buttons->addButton(QStringLiteral("インポート"), QDialogButtonBox::AcceptRole);
  import->setObjectName(QStringLiteral("csv.import"));
  import->setEnabled(plan.ready());
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary);
  layout->addWidget(new QLabel(QStringLiteral("見出しと項目"), this));
  layout->addWidget(mapping, 3);
  layout->addWidget(new QLabel(QStringLiteral("最初の行（お届け先帳に入る形）"), this));
  layout->addWidget(preview, 2);
  layout->addWidget(new QLabel(QStringLiteral("取り込めない行"), this));
  layout->addWidget(bad, 3);
  layout->addWidget(formulas_title);
  layout->addWidget(formulas, 2);
  layout->addWidget(choice);
  layout->addWidget(buttons);
}

DuplicateChoice BookCsvImportDialog::duplicates() const {
  return update_->isChecked() ? DuplicateChoice::Update : DuplicateChoice::Skip;
}

}  // namespace hakobune
