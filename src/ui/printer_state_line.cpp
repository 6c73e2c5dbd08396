#include "ui/printer_state_line.h"

#include <QTime>

#include "ui/qt_text.h"

namespace hakobune {

namespace {

// Right of the offset buttons and left of the print button, under the printer list: the
// place of the postal code hint too, which has the place while it has something to say,
// since it speaks of the check just made and the print button still shows the state.
constexpr QRect kLine(890, 613, 206, 30);

QString StateText(const WaybillForm& form) {
  switch (form.printer_state) {
    case PrinterState::kReady:
      return {};
    case PrinterState::kNoneChosen:
      return QStringLiteral("印刷するプリンターを選んでください");
    case PrinterState::kGone:
      return QStringLiteral("「%1」が見つかりません").arg(ToQString(form.wanted_printer));
    case PrinterState::kServiceUnreachable:
      return QStringLiteral("印刷サービス（CUPS）に接続できません");
  }
  return {};
}

}  // namespace

QLabel* AddPrinterStateLine(QWidget* window) {
  auto* line = new QLabel(window);
  line->setObjectName(QStringLiteral("printer_state"));
  line->setAccessibleName(QStringLiteral("プリンターの状態"));
  line->setGeometry(kLine);
  line->setWordWrap(true);
  line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return line;
}

void ShowPrinterState(const WaybillForm& form, const QString& printed, QLabel* line, QPushButton* print_button,
                      QListWidget* printer_list) {
  const QString state = StateText(form);
  const QString text = state.isEmpty() ? printed : state;
  line->setText(text);
  line->setToolTip(text);
  line->setAccessibleDescription(text);
  const auto* postal_hint = line->parentWidget()->findChild<QLabel*>(QStringLiteral("postal_hint"));
  line->setVisible(!postal_hint || postal_hint->text().isEmpty());
  print_button->setAccessibleDescription(state);
  printer_list->setAccessibleDescription(state);
}

QString PrintedLine(const std::u16string& printer) {
  return QStringLiteral("印刷しました: %1 %2")
      .arg(ToQString(printer), QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

QString PaperAssumedMessage(const QString& printer) {
  return QStringLiteral(
             "「%1」は用紙の大きさと印刷できる範囲を知らせてこないため、A4 の用紙の角から測って印刷しました。"
             "送り状の文字がずれていたら、試し印刷で確かめて、印刷位置調整で合わせてください。")
      .arg(printer);
}

QString WhyNothingPrinted(const WaybillForm& form) {
  switch (form.printer_state) {
    case PrinterState::kGone:
      return QStringLiteral(
                 "プリンター「%1」が見つかりません。削除されたか、名前が変わったようです。"
                 "「プリンター選択」の一覧から選び直してください。")
          .arg(ToQString(form.wanted_printer));
    case PrinterState::kServiceUnreachable:
      return QStringLiteral(
          "印刷サービス（CUPS）に接続できません。CUPS が動いているか確かめてください。"
          "動き出せば、この画面に戻ったときにプリンターの一覧が読み直されます。");
    case PrinterState::kNoneChosen:
    case PrinterState::kReady:
      break;
  }
  return QStringLiteral("印刷するプリンターを「プリンター選択」の一覧から選んでください。");
}

}  // namespace hakobune
