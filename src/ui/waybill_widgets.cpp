// The fixed layout of the main window. Positions and sizes are the design's twips; at the
// design resolution 15 twips make a pixel, and Qt scales pixels on high-DPI screens.
#include "ui/waybill_widgets.h"

#include "ui/book_button.h"
#include "ui/twips.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <initializer_list>

#include "waybill/option_vocabulary.h"

namespace hakobune {

namespace {

constexpr QRgb kLightGreen = qRgb(0xC0, 0xFF, 0xC0);
constexpr QRgb kLightCyan = qRgb(0xC0, 0xFF, 0xFF);
const char kDefaultFamily[] = "ＭＳ Ｐゴシック";

QString Indexed(const char* name, int index) { return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(index); }

// The object name of a box in an address block, such as "sender_sizes.telephone".
QString FieldName(const char* group, int index) {
  static const char* const fields[] = {"postal_code", "telephone", "address", "name"};
  return QStringLiteral("%1.%2").arg(QLatin1String(group), QLatin1String(fields[index]));
}

void Fill(QWidget* widget, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetFont(QWidget* widget, double points, bool bold = false) {
  QFont font(QString::fromUtf8(kDefaultFamily));
  font.setPointSizeF(points);
  font.setBold(bold);
  widget->setFont(font);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                 Qt::Alignment alignment = Qt::AlignLeft) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setAlignment(alignment | Qt::AlignTop);
  return label;
}

// A caption cell: a bordered label on its area's colour.
QLabel* AddCell(QWidget* parent, const QString& name, const QString& caption, QRect geometry, QRgb colour) {
  QLabel* cell = AddLabel(parent, name, caption, geometry);
  cell->setFrameStyle(QFrame::Box | QFrame::Plain);
  Fill(cell, QColor(colour));
  return cell;
}

QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  frame->setGeometry(geometry);
  return frame;
}

QWidget* AddLineBox(QWidget* parent, const QString& name, QRect geometry) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setGeometry(geometry);
  return box;
}

QWidget* AddLinesBox(QWidget* parent, const QString& name, QRect geometry) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setGeometry(geometry);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setTabChangesFocus(true);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  return box;
}

QRadioButton* AddOption(QWidget* frame, const QString& name, const QString& caption, QRect geometry) {
  auto* option = new QRadioButton(caption, frame);
  option->setObjectName(name);
  option->setGeometry(geometry);
  return option;
}

// A group's buttons, one for each word of its vocabulary, named group[0], group[1], ….
template <std::size_t N>
void AddOptions(QWidget* frame, const char* group, const OptionVocabulary<N>& vocabulary, const QRect (&geometry)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    AddOption(frame, Indexed(group, static_cast<int>(i)), QString::fromUtf16(vocabulary.options[i]), geometry[i]);
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  button->setAutoDefault(false);
  return button;
}

// An arrow of the offset takes one step for each press of its keys, at once, a held key
// included. A button's own shortcut clicks it a moment later, and presses within that
// moment would count as one.
void WithStepKeys(QPushButton* button, const QKeySequence& keys) {
  auto* shortcut = new QShortcut(keys, button);
  QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
  button->setToolTip(button->text() + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                     QStringLiteral(")"));
}

void BuildHeader(QWidget* window) {
  SetFont(AddLabel(window, "title", QStringLiteral("ハコブネ送り状印刷"), Twips(180, 300, 3615, 465)), 21.75);
  SetFont(AddLabel(window, "version", QStringLiteral("Ver.1.00"), Twips(3840, 450, 1245, 315)), 15.75, true);
  AddLabel(
      window, "guide_printer",
      QStringLiteral("印刷するプリンターをプリンター選択欄より選びクリックする。次回からは選択する必要はありません。"),
      Twips(5370, 90, 9135, 255));
  AddLabel(
      window, "guide_red_boxes",
      QStringLiteral("郵便番号、電話番号、フォントサイズに間違いがあると「送り状へ表示」をクリックした後に入力欄が赤色"
                     "になります。その場合は、正しく入力しなおしててください。"),
      Twips(5370, 390, 13155, 255));
  AddLabel(window, "guide_too_wide",
           QStringLiteral(
               "住所、氏名、品名が印刷範囲を超える場合は「送り状へ表示」をクリックした後に入力欄が赤色になります。"
               "その場合は、文字数かフォントサイズを変更してください。"),
           Twips(5370, 690, 12945, 255));
}

// The preview labels lie over the waybill picture; positions are relative to its top-left.
void BuildPreview(QWidget* canvas) {
  auto preview = [canvas](const QString& name, QRect geometry, Qt::Alignment alignment) {
    QLabel* label = AddLabel(canvas, name, QString(), geometry, alignment);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
  };
  const int postal_x[] = {1110, 1650, 2160, 2880, 3390, 3930, 4470};
  for (int i = 0; i < 7; ++i)
    preview(Indexed("preview.destination_postal_code", i), Twips(postal_x[i], 150, 435, 645), Qt::AlignHCenter);
  const int phone_x[] = {1050, 2430, 3780};
  for (int i = 0; i < 3; ++i)
    preview(Indexed("preview.destination_telephone", i), Twips(phone_x[i], 990, 1155, 525), Qt::AlignHCenter);
  const int address_y[] = {1830, 2400, 2970};
  for (int i = 0; i < 3; ++i)
    preview(Indexed("preview.destination_address", i), Twips(480, address_y[i], 4515, 375), Qt::AlignLeft);
  preview("preview.destination_name", Twips(480, 3570, 4095, 375), Qt::AlignRight);
  const int sender_postal_x[] = {1110, 1620, 2130, 2850, 3390, 3900, 4440};
  for (int i = 0; i < 7; ++i)
    preview(Indexed("preview.sender_postal_code", i), Twips(sender_postal_x[i], 3990, 465, 495), Qt::AlignHCenter);
  const int sender_phone_x[] = {1080, 2430, 3810};
  for (int i = 0; i < 3; ++i)
    preview(Indexed("preview.sender_telephone", i), Twips(sender_phone_x[i], 4620, 1125, 465), Qt::AlignHCenter);
  const int sender_address_y[] = {5370, 5910};
  for (int i = 0; i < 2; ++i)
    preview(Indexed("preview.sender_address", i), Twips(480, sender_address_y[i], 4515, 405), Qt::AlignLeft);
  preview("preview.sender_name", Twips(510, 6480, 4095, 375), Qt::AlignRight);
  preview(Indexed("preview.delivery_date", 0), Twips(8190, 1080, 615, 525), Qt::AlignRight);
  preview(Indexed("preview.delivery_date", 1), Twips(9270, 1080, 615, 525), Qt::AlignRight);
  preview("preview.handling_mark", Twips(5670, 1560, 1515, 375), Qt::AlignLeft);
  preview("preview.item_name", Twips(5550, 2310, 4485, 465), Qt::AlignLeft);
  const int band_y[] = {240, 840, 1410, 2010, 2610, 3180};
  for (int i = 0; i < 6; ++i)
    preview(Indexed("preview.time_band_marks", i), Twips(i == 0 ? 10650 : 10680, band_y[i], 465, 375), Qt::AlignLeft);
  preview("preview.cool_mark", Twips(9870, 3780, 1515, 375), Qt::AlignLeft);
}

void BuildPreviewFrame(QWidget* window) {
  QGroupBox* frame1 = AddFrame(window, "preview_frame", QString(), Twips(120, 960, 11715, 8715));

  // waybill_picture has a single fixed border; the picture and the preview labels sit on its
  // inner area, whose top-left is the origin of the preview positions.
  auto* picture = new QLabel(frame1);
  picture->setObjectName("waybill_picture");
  picture->setGeometry(Twips(120, 270, 11505, 7065));
  picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  picture->setLineWidth(2);
  picture->setFocusPolicy(Qt::StrongFocus);
  auto* canvas = new QLabel(picture);
  canvas->setObjectName("waybill_picture.canvas");
  const int border = picture->frameWidth();
  canvas->setGeometry(border, border, picture->width() - 2 * border, picture->height() - 2 * border);
  canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  BuildWaybillCanvas(canvas);

  QGroupBox* frame6 = AddFrame(frame1, "face_frame", QStringLiteral("フォント"), Twips(9900, 7410, 1725, 915));
  AddOption(frame6, Indexed("face", 0), QStringLiteral("ＭＳ ゴシック"), Twips(150, 270, 1335, 225));
  AddOption(frame6, Indexed("face", 1), QStringLiteral("ＭＳ 明朝"), Twips(150, 540, 1035, 225));
}

void BuildCaptionCells(QWidget* frame2) {
  auto* destination_area = new QWidget(frame2);
  destination_area->setObjectName("destination_area");
  destination_area->setGeometry(Twips(270, 360, 7995, 3345));
  Fill(destination_area, QColor(kLightGreen));
  auto* sender_area = new QWidget(frame2);
  sender_area->setObjectName("sender_area");
  sender_area->setGeometry(Twips(270, 3780, 7995, 3345));
  Fill(sender_area, QColor(kLightCyan));

  AddLabel(frame2, "destination_heading", QStringLiteral("お届け先"), Twips(450, 420, 2145, 375));
  AddCell(frame2, "destination_postal_code_cell", QStringLiteral("郵便番号"), Twips(450, 780, 4005, 400), kLightGreen);
  AddCell(frame2, "destination_telephone_cell", QStringLiteral("電話番号"), Twips(450, 1170, 4005, 400), kLightGreen);
  AddCell(frame2, "destination_address_cell", QStringLiteral("住所"), Twips(450, 1560, 4005, 795), kLightGreen);
  AddCell(frame2, "destination_name_cell", QStringLiteral("氏名"), Twips(450, 2370, 4005, 405), kLightGreen);
  AddLabel(frame2, "sender_heading", QStringLiteral("ご依頼主"), Twips(450, 3840, 2145, 375));
  AddCell(frame2, "sender_postal_code_cell", QStringLiteral("郵便番号"), Twips(450, 4170, 4005, 405), kLightCyan);
  AddCell(frame2, "sender_telephone_cell", QStringLiteral("電話番号"), Twips(450, 4590, 4005, 405), kLightCyan);
  AddCell(frame2, "sender_address_cell", QStringLiteral("住所"), Twips(450, 5010, 4005, 615), kLightCyan);
  AddCell(frame2, "sender_name_cell", QStringLiteral("氏名"), Twips(450, 5640, 4005, 405), kLightCyan);
  AddCell(frame2, "delivery_date_cell", QStringLiteral("お届け予定日"), Twips(4530, 810, 1575, 585), kLightGreen);
  AddCell(frame2, "item_name_cell", QStringLiteral("品名"), Twips(4530, 1470, 3615, 405), kLightGreen);
  AddLabel(frame2, "destination_size_hint", QStringLiteral("フォントサイズ10～30"), Twips(2730, 540, 1725, 225));
  AddLabel(frame2, "sender_size_hint", QStringLiteral("フォントサイズ10～30"), Twips(2730, 3930, 1725, 225));
  const QString postal_forms = QStringLiteral("XXXXXXX or XXX-XXXX");
  const QString phone_form = QStringLiteral("    -   -");
  AddLabel(frame2, "destination_postal_code_form", postal_forms, Twips(2160, 900, 1845, 195));
  SetFont(AddLabel(frame2, "destination_telephone_form", phone_form, Twips(2640, 1230, 1335, 285)), 14.25);
  AddLabel(frame2, "delivery_date_form", QStringLiteral("0101"), Twips(5310, 1110, 405, 195));
  AddLabel(frame2, "sender_postal_code_form", postal_forms, Twips(2160, 4290, 1845, 195));
  SetFont(AddLabel(frame2, "sender_telephone_form", phone_form, Twips(2640, 4650, 1335, 285)), 14.25);
  const QString between = QStringLiteral("\" \"");
  const QString hints[] = {
      QStringLiteral("「登録」をクリックするとご依頼主全データとお届け先のフォントサイズが登録されます。"),
      QStringLiteral("「呼び出し」をクリックすると登録されたデータが呼び出されます。"),
      QStringLiteral("印刷は「印刷→") + between + QStringLiteral("」をクリックします。") + between +
          QStringLiteral("は印刷するプリンター名です。")};
  const int hint_y[] = {4020, 4530, 5040};
  const char* hint_names[] = {"register_hint", "recall_hint", "print_hint"};
  for (int i = 0; i < 3; ++i) {
    QLabel* hint = AddLabel(frame2, hint_names[i], hints[i], Twips(4710, hint_y[i], 3405, 465));
    hint->setWordWrap(true);
  }
  AddLabel(frame2, "printer_list_caption", QStringLiteral("プリンター選択"), Twips(2430, 7350, 1155, 195));
}

void BuildInputs(QWidget* frame2) {
  AddLineBox(frame2, "destination.postal_code", Twips(1260, 840, 855, 300));
  AddLineBox(frame2, "destination.telephone", Twips(1260, 1230, 1335, 300));
  AddLinesBox(frame2, "destination.address", Twips(870, 1620, 3135, 645));
  AddLineBox(frame2, "destination.name", Twips(870, 2430, 3075, 300));
  AddLineBox(frame2, "sender.postal_code", Twips(1260, 4230, 855, 300));
  AddLineBox(frame2, "sender.telephone", Twips(1260, 4650, 1335, 300));
  AddLinesBox(frame2, "sender.address", Twips(870, 5070, 3135, 465));
  AddLineBox(frame2, "sender.name", Twips(870, 5700, 3075, 300));
  AddLineBox(frame2, "delivery_date", Twips(4680, 1050, 525, 300));
  AddLineBox(frame2, "item_name", Twips(4950, 1530, 2775, 300));
  const int size_y[] = {840, 1230, 1800, 2430};
  for (int i = 0; i < 4; ++i) AddLineBox(frame2, FieldName("destination_sizes", i), Twips(4050, size_y[i], 345, 300));
  AddLineBox(frame2, "destination_sizes.delivery_date", Twips(5700, 1050, 345, 300));
  AddLineBox(frame2, "destination_sizes.item_name", Twips(7740, 1530, 345, 300));
  const int sender_size_y[] = {4230, 4650, 5130, 5700};
  for (int i = 0; i < 4; ++i) AddLineBox(frame2, FieldName("sender_sizes", i), Twips(4050, sender_size_y[i], 345, 300));
}

void BuildOptionFrames(QWidget* frame2) {
  QGroupBox* frame3 =
      AddFrame(frame2, "time_band_frame", QString::fromUtf16(kTimeBands.caption), Twips(4500, 1920, 3675, 885));
  const QRect band_geometry[] = {Twips(120, 240, 945, 315),  Twips(1020, 240, 885, 315), Twips(1890, 240, 1065, 315),
                                 Twips(2730, 240, 795, 315), Twips(120, 510, 825, 315),  Twips(1020, 510, 885, 315),
                                 Twips(1890, 510, 615, 315)};
  AddOptions(frame3, "time_band", kTimeBands, band_geometry);

  QGroupBox* frame4 =
      AddFrame(frame2, "handling_frame", QString::fromUtf16(kHandlingMarks.caption), Twips(6150, 690, 1995, 765));
  const QRect handling_geometry[] = {Twips(30, 180, 1005, 285), Twips(960, 180, 1005, 285), Twips(30, 420, 615, 285)};
  AddOptions(frame4, "handling", kHandlingMarks, handling_geometry);

  QGroupBox* frame5 =
      AddFrame(frame2, "cool_frame", QString::fromUtf16(kCoolMarks.caption), Twips(6420, 2820, 1755, 765));
  const QRect cool_geometry[] = {Twips(30, 180, 735, 285), Twips(750, 180, 735, 285), Twips(30, 420, 615, 285)};
  AddOptions(frame5, "cool", kCoolMarks, cool_geometry);

  for (QWidget* frame : {static_cast<QWidget*>(frame3), static_cast<QWidget*>(frame4), static_cast<QWidget*>(frame5)}) {
    Fill(frame, QColor(kLightGreen));
    for (QWidget* option : frame->findChildren<QRadioButton*>()) Fill(option, QColor(kLightGreen));
  }
}

void BuildButtons(QWidget* frame2) {
  const QString check = QStringLiteral("送り状へ表示　＆　チェック");
  AddButton(frame2, "check_destination_button", check, Twips(450, 2880, 2865, 675));
  AddButton(frame2, "check_sender_button", check, Twips(450, 6240, 2865, 675));
  AddButton(frame2, "clear_destination_button", QStringLiteral("削除"), Twips(3960, 3030, 600, 300));
  AddButton(frame2, "clear_sender_button", QStringLiteral("削除"), Twips(3960, 6390, 600, 300));
  AddButton(frame2, "register_sender_button", QStringLiteral("登録"), Twips(5220, 6240, 1185, 675));
  AddButton(frame2, "recall_sender_button", QStringLiteral("呼び出し"), Twips(6450, 6240, 1185, 675));
  SetFont(AddButton(frame2, "print_button", QStringLiteral("印刷"), Twips(4620, 7200, 3555, 1305)), 15.75, true);
  AddButton(frame2, "save_offset_button", QStringLiteral("印刷位置登録"), Twips(90, 7590, 1335, 255));
  WithStepKeys(AddButton(frame2, "offset_left_button", QStringLiteral("←"), Twips(90, 7830, 375, 255)),
               Qt::ALT | Qt::Key_Left);
  WithStepKeys(AddButton(frame2, "offset_right_button", QStringLiteral("→"), Twips(1050, 7830, 375, 255)),
               Qt::ALT | Qt::Key_Right);
  AddLabel(frame2, "offset_heading", QStringLiteral("印刷位置調整"), Twips(90, 7350, 1335, 255), Qt::AlignHCenter);
  AddLabel(frame2, "offset_caption", QStringLiteral("0"), Twips(450, 7830, 615, 255), Qt::AlignHCenter)
      ->setToolTip(QStringLiteral("プラスは右へ、マイナスは左へ"));
  // The row for up and down mirrors the row for left and right, in the free strip under
  // it and left of the printer list, so that no other control moves.
  WithStepKeys(AddButton(frame2, "offset_up_button", QStringLiteral("↑"), Twips(90, 8100, 375, 255)),
               Qt::ALT | Qt::Key_Up);
  WithStepKeys(AddButton(frame2, "offset_down_button", QStringLiteral("↓"), Twips(1050, 8100, 375, 255)),
               Qt::ALT | Qt::Key_Down);
  AddLabel(frame2, "offset_down_caption", QStringLiteral("0"), Twips(450, 8100, 615, 255), Qt::AlignHCenter)
      ->setToolTip(QStringLiteral("プラスは下へ、マイナスは上へ"));
}

// The printer list and the notice box lie over the two frames.
void BuildOverlays(QWidget* window) {
  auto* printers = new QListWidget(window);
  printers->setObjectName("printer_list");
  printers->setGeometry(Twips(13470, 8580, 2835, 600));
  printers->setSortingEnabled(false);

  auto* notice_box = new QWidget(window);
  notice_box->setObjectName("notice_box");
  notice_box->setGeometry(Twips(4080, 8760, 3735, 465));
  notice_box->setFocusPolicy(Qt::TabFocus);
  auto* logo = new QLabel(notice_box);
  logo->setObjectName("notice_box.logo");
  logo->setGeometry(0, 0, 28, 28);
  logo->setPixmap(QPixmap(QStringLiteral(":/assets/logo.png")));
  SetFont(AddLabel(notice_box, "notice", QStringLiteral("着払い送り状専用です"), Twips(480, 60, 3105, 345)), 15.75);
}

// The order in which Tab walks the window, from the waybill picture, which has the focus
// when the window opens.
void SetTabOrder(QWidget* window) {
  const char* const order[] = {"waybill_picture",
                               "destination.postal_code",
                               "destination.telephone",
                               "destination.address",
                               "destination.name",
                               "sender.postal_code",
                               "sender.telephone",
                               "sender.address",
                               "sender.name",
                               "delivery_date",
                               "item_name",
                               "time_band[0]",
                               "time_band[1]",
                               "time_band[2]",
                               "time_band[3]",
                               "time_band[4]",
                               "time_band[5]",
                               "destination_sizes.postal_code",
                               "destination_sizes.telephone",
                               "destination_sizes.address",
                               "destination_sizes.name",
                               "destination_sizes.delivery_date",
                               "destination_sizes.item_name",
                               "sender_sizes.postal_code",
                               "sender_sizes.telephone",
                               "sender_sizes.address",
                               "sender_sizes.name",
                               "check_destination_button",
                               "check_sender_button",
                               "handling[0]",
                               "handling[1]",
                               "time_band[6]",
                               "handling[2]",
                               "clear_destination_button",
                               "clear_sender_button",
                               "register_sender_button",
                               "recall_sender_button",
                               "printer_list",
                               "save_offset_button",
                               "offset_right_button",
                               "offset_left_button",
                               "offset_up_button",
                               "offset_down_button",
                               "print_button",
                               "notice_box",
                               "cool[2]",
                               "cool[1]",
                               "cool[0]",
                               "face[0]",
                               "face[1]"};
  QWidget* previous = nullptr;
  for (const char* name : order) {
    QWidget* widget = window->findChild<QWidget*>(QLatin1String(name));
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

// The width a caption has for its text: a label's inside, an option's beside its circle.
int CaptionRoom(QWidget* widget) {
  if (auto* option = qobject_cast<QRadioButton*>(widget)) {
    QStyleOptionButton style_option;
    style_option.initFrom(option);
    style_option.text = option->text();
    return option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style_option, option).width();
  }
  return widget->contentsRect().width();
}

QString CaptionText(QWidget* widget) {
  if (auto* option = qobject_cast<QRadioButton*>(widget)) return option->text();
  return qobject_cast<QLabel*>(widget)->text();
}

}  // namespace

// The font a caption was designed with, kept the first time it is fitted, so that a caption
// whose text changes is fitted again from it, never from a font already made smaller.
void FitCaption(QWidget* caption) {
  constexpr double kSmallestPoints = 6.0;
  const char* const kDesignedFont = "hakobune_designed_font";
  if (!caption->property(kDesignedFont).isValid()) caption->setProperty(kDesignedFont, caption->font());
  QFont font = caption->property(kDesignedFont).value<QFont>();
  while (QFontMetricsF(font).horizontalAdvance(CaptionText(caption)) > CaptionRoom(caption) &&
         font.pointSizeF() - 0.25 >= kSmallestPoints)
    font.setPointSizeF(font.pointSizeF() - 0.25);
  if (font != caption->font()) caption->setFont(font);
}

namespace {

// Every caption beside the inputs; the labels over the waybill picture show what is printed,
// at its own size, and are left as they are.
void FitCaptions(QWidget* window) {
  QWidget* picture = window->findChild<QWidget*>(QStringLiteral("waybill_picture"));
  for (QLabel* label : window->findChildren<QLabel*>())
    if (!label->wordWrap() && !label->text().isEmpty() && (!picture || !picture->isAncestorOf(label)))
      FitCaption(label);
  for (QRadioButton* option : window->findChildren<QRadioButton*>()) FitCaption(option);
}

}  // namespace

void BuildWaybillCanvas(QLabel* canvas) {
  canvas->setPixmap(QPixmap(QStringLiteral(":/assets/waybill.png")));
  BuildPreview(canvas);
}

void BuildWaybillWidgets(QWidget* window) {
  BuildHeader(window);
  BuildBookButton(window);
  BuildPreviewFrame(window);
  QGroupBox* frame2 = AddFrame(window, "input_frame", QString(), Twips(11880, 960, 8385, 8715));
  BuildCaptionCells(frame2);
  BuildInputs(frame2);
  BuildOptionFrames(frame2);
  BuildButtons(frame2);
  BuildOverlays(window);
  FitCaptions(window);
  SetTabOrder(window);
}

QString BoxText(QWidget* box) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
  return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
}

void SetBoxText(QWidget* box, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    if (line->text() != text) line->setText(text);
    return;
  }
  auto* lines = qobject_cast<QPlainTextEdit*>(box);
  if (lines->toPlainText() != text) lines->setPlainText(text);
}

}  // namespace hakobune
