// The fixed layout of the main window. Positions and sizes are the design's twips; at the
// design resolution 15 twips make a pixel, and Qt scales pixels on high-DPI screens.
#include "platform/form1_widgets.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <initializer_list>

namespace hakobune {

namespace {

// Green marks the destination's half of the form and cyan the sender's; the cells and option
// frames repeat the colour of the area they lie on.
constexpr QRgb kLightGreen = qRgb(0xC0, 0xFF, 0xC0);
constexpr QRgb kLightCyan = qRgb(0xC0, 0xFF, 0xFF);
// A narrow string that SetFont reads as UTF-8, so it must be stored in that encoding.
const char kDefaultFamily[] = "ＭＳ Ｐゴシック";

// Each number is divided on its own and the remainder dropped: Twips(450, 780, 4005, 400) gives x
// 30, y 52, width 267 and height 26, not 26.67. Values that are not multiples of 15 thus lose a
// part of a pixel.
QRect Twips(int x, int y, int width, int height) { return QRect(x / 15, y / 15, width / 15, height / 15); }

// Builds the object name of one element of a group: Indexed("Label22", 0) gives "Label22(0)".
// Looking a widget up by name needs exactly this form.
QString Indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// Changes only the Window role and keeps the rest of the palette. Without autoFillBackground a
// plain child widget would let its parent show through and the colour would not appear.
void Fill(QWidget* widget, QColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Replaces the widget's whole font, so bold is off unless asked for. The size is set as a
// floating-point value because the design uses sizes such as 21.75.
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
  // The vertical alignment is fixed to the top, so callers pass only the horizontal part;
  // Qt::AlignHCenter becomes centred at the top edge.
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

// Children are placed from the frame's own top-left corner, with the caption inside that area, so
// their positions must leave room for it.
QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  frame->setGeometry(geometry);
  return frame;
}

// Returns QWidget so that one-line and multi-line boxes can share an array such as Text5; BoxText
// and SetBoxText find out the real type again.
QWidget* AddLineBox(QWidget* parent, const QString& name, QRect geometry, bool half_width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setGeometry(geometry);
  // Half-width boxes ask the input method for Latin entry where the desktop offers it.
  if (half_width) box->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
  return box;
}

QWidget* AddLinesBox(QWidget* parent, const QString& name, QRect geometry) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setGeometry(geometry);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves on to the next widget of SetTabOrder instead of typing a tab character into the
  // text.
  box->setTabChangesFocus(true);
  // Lines break only where the operator breaks them. With the scroll bars off, a longer line runs
  // out of view but stays whole in the text.
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  return box;
}

// Qt makes radio buttons with the same parent exclusive, so the frame passed here is also the
// group: options in one frame switch each other off, and a choice that must stand apart needs its
// own frame.
QRadioButton* AddOption(QWidget* frame, const QString& name, const QString& caption, QRect geometry) {
  auto* option = new QRadioButton(caption, frame);
  option->setObjectName(name);
  option->setGeometry(geometry);
  return option;
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  // In a dialog, Enter would press an auto-default button; this rules it out for the buttons made
  // here.
  button->setAutoDefault(false);
  return button;
}

// These labels are not kept in Form1Widgets, so other code can reach them only by object name.
// Those without SetFont take the window's font.
void BuildHeader(QWidget* window) {
  SetFont(AddLabel(window, "Label1", QStringLiteral("ハコブネ送り状印刷"), Twips(180, 300, 3615, 465)), 21.75);
  SetFont(AddLabel(window, "Label18", QStringLiteral("Ver.1.00"), Twips(3840, 450, 1245, 315)), 15.75, true);
  AddLabel(window, Indexed("Label22", 0),
           QStringLiteral("印刷するプリンターをプリンター選択欄より選びクリックする。次回からは選択する必要はありません。"),
           Twips(5370, 90, 9135, 255));
  AddLabel(window, Indexed("Label22", 1),
           QStringLiteral("郵便番号、電話番号、フォントサイズに間違いがあると「送り状へ表示」をクリックした後に入力欄が赤色"
                          "になります。その場合は、正しく入力しなおしててください。"),
           Twips(5370, 390, 13155, 255));
  AddLabel(window, Indexed("Label22", 2),
           QStringLiteral("住所、氏名、品名が印刷範囲を超える場合は「送り状へ表示」をクリックした後に入力欄が赤色になります。"
                          "その場合は、文字数かフォントサイズを変更してください。"),
           Twips(5370, 690, 12945, 255));
}

// The preview labels lie over the waybill picture; positions are relative to its top-left.
void BuildPreview(QWidget* canvas, Form1Widgets& w) {
  auto preview = [canvas](const QString& name, QRect geometry, Qt::Alignment alignment) {
    QLabel* label = AddLabel(canvas, name, QString(), geometry, alignment);
    // Clicks pass through the preview texts to the picture beneath them.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
  };
  // Seven places in a group of three and a group of four: the step from the third to the fourth is
  // 720 twips (2160 to 2880), against 510 to 540 between the others, which leaves room for the gap
  // in a postal code.
  const int postal_x[] = {1110, 1650, 2160, 2880, 3390, 3930, 4470};
  for (int i = 0; i < 7; ++i)
    w.Label2[i] = preview(Indexed("Label2", i), Twips(postal_x[i], 150, 435, 645), Qt::AlignHCenter);
  const int phone_x[] = {1050, 2430, 3780};
  for (int i = 0; i < 3; ++i)
    w.Label3[i] = preview(Indexed("Label3", i), Twips(phone_x[i], 990, 1155, 525), Qt::AlignHCenter);
  const int address_y[] = {1830, 2400, 2970};
  for (int i = 0; i < 3; ++i)
    w.Label4[i] = preview(Indexed("Label4", i), Twips(480, address_y[i], 4515, 375), Qt::AlignLeft);
  // Right-aligned, so a short and a long text both end at the same edge, 480 + 4095 = 4575 twips
  // from the left.
  w.Label5 = preview("Label5", Twips(480, 3570, 4095, 375), Qt::AlignRight);
  // The same three-and-four grouping as above, with the wide step from 2130 to 2850.
  const int sender_postal_x[] = {1110, 1620, 2130, 2850, 3390, 3900, 4440};
  for (int i = 0; i < 7; ++i)
    w.Label6[i] = preview(Indexed("Label6", i), Twips(sender_postal_x[i], 3990, 465, 495), Qt::AlignHCenter);
  const int sender_phone_x[] = {1080, 2430, 3810};
  for (int i = 0; i < 3; ++i)
    w.Label7[i] = preview(Indexed("Label7", i), Twips(sender_phone_x[i], 4620, 1125, 465), Qt::AlignHCenter);
  const int sender_address_y[] = {5370, 5910};
  for (int i = 0; i < 2; ++i)
    w.Label8[i] = preview(Indexed("Label8", i), Twips(480, sender_address_y[i], 4515, 405), Qt::AlignLeft);
  w.Label9 = preview("Label9", Twips(510, 6480, 4095, 375), Qt::AlignRight);
  w.Label12[0] = preview(Indexed("Label12", 0), Twips(8190, 1080, 615, 525), Qt::AlignRight);
  w.Label12[1] = preview(Indexed("Label12", 1), Twips(9270, 1080, 615, 525), Qt::AlignRight);
  w.Label13 = preview("Label13", Twips(5670, 1560, 1515, 375), Qt::AlignLeft);
  w.Label14 = preview("Label14", Twips(5550, 2310, 4485, 465), Qt::AlignLeft);
  // There are six places here but seven choices in Option1, whose last one is なし. The first place
  // lies 30 twips, or 2 pixels, further left than the others.
  const int band_y[] = {240, 840, 1410, 2010, 2610, 3180};
  for (int i = 0; i < 6; ++i)
    w.Label15[i] = preview(Indexed("Label15", i), Twips(i == 0 ? 10650 : 10680, band_y[i], 465, 375), Qt::AlignLeft);
  w.Label19 = preview("Label19", Twips(9870, 3780, 1515, 375), Qt::AlignLeft);
}

void BuildFrame1(QWidget* window, Form1Widgets& w) {
  QGroupBox* frame1 = AddFrame(window, "Frame1", QString(), Twips(120, 960, 11715, 8715));

  // Picture1 has a single fixed border; the picture and the preview labels sit on its
  // inner area, whose top-left is the origin of the preview positions.
  auto* picture = new QLabel(frame1);
  picture->setObjectName("Picture1");
  picture->setGeometry(Twips(120, 270, 11505, 7065));
  picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  picture->setLineWidth(2);
  // A QLabel takes no focus by default, and Picture1 is the first stop of the tab order.
  picture->setFocusPolicy(Qt::StrongFocus);
  auto* canvas = new QLabel(picture);
  canvas->setObjectName("Picture1.canvas");
  // Read after the frame style and line width are set, because it follows from them. With a line
  // width of 2 the canvas is 4 pixels smaller than the picture each way: 767 by 471 becomes 763 by
  // 467.
  const int border = picture->frameWidth();
  canvas->setGeometry(border, border, picture->width() - 2 * border, picture->height() - 2 * border);
  // A label centres its content vertically by default, which could move the waybill away from the
  // origin that the preview positions count from.
  canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  canvas->setPixmap(QPixmap(QStringLiteral(":/assets/waybill.png")));
  w.Picture1 = picture;
  // The preview labels become children of the canvas, not of the picture, so that the border does
  // not shift them.
  BuildPreview(canvas, w);

  // Starts at 7410 twips, just below the picture, which ends at 270 + 7065 = 7335.
  QGroupBox* frame6 = AddFrame(frame1, "Frame6", QStringLiteral("フォント"), Twips(9900, 7410, 1725, 915));
  w.Option4[0] = AddOption(frame6, Indexed("Option4", 0), QStringLiteral("ＭＳ ゴシック"), Twips(150, 270, 1335, 225));
  w.Option4[1] = AddOption(frame6, Indexed("Option4", 1), QStringLiteral("ＭＳ 明朝"), Twips(150, 540, 1035, 225));
}

// Siblings created later are drawn above earlier ones, so the order here is the stacking order:
// coloured areas first, then cells, then the hints that lie on the cells. For the same reason this
// must run before BuildFrame2Inputs, or the cells would cover the boxes.
void BuildFrame2Cells(QWidget* frame2) {
  auto* destination_area = new QWidget(frame2);
  destination_area->setObjectName(Indexed("Shape1", 0));
  destination_area->setGeometry(Twips(270, 360, 7995, 3345));
  Fill(destination_area, QColor(kLightGreen));
  auto* sender_area = new QWidget(frame2);
  sender_area->setObjectName(Indexed("Shape1", 1));
  sender_area->setGeometry(Twips(270, 3780, 7995, 3345));
  Fill(sender_area, QColor(kLightCyan));

  // Label10 numbers run from 0 to 4 for the destination and from 5 to 9 for the sender. The two
  // headings are plain labels without a fill, so the area's colour shows through.
  AddLabel(frame2, Indexed("Label10", 0), QStringLiteral("お届け先"), Twips(450, 420, 2145, 375));
  AddCell(frame2, Indexed("Label10", 1), QStringLiteral("郵便番号"), Twips(450, 780, 4005, 400), kLightGreen);
  AddCell(frame2, Indexed("Label10", 2), QStringLiteral("電話番号"), Twips(450, 1170, 4005, 400), kLightGreen);
  AddCell(frame2, Indexed("Label10", 3), QStringLiteral("住所"), Twips(450, 1560, 4005, 795), kLightGreen);
  AddCell(frame2, Indexed("Label10", 4), QStringLiteral("氏名"), Twips(450, 2370, 4005, 405), kLightGreen);
  AddLabel(frame2, Indexed("Label10", 5), QStringLiteral("ご依頼主"), Twips(450, 3840, 2145, 375));
  AddCell(frame2, Indexed("Label10", 6), QStringLiteral("郵便番号"), Twips(450, 4170, 4005, 405), kLightCyan);
  AddCell(frame2, Indexed("Label10", 7), QStringLiteral("電話番号"), Twips(450, 4590, 4005, 405), kLightCyan);
  AddCell(frame2, Indexed("Label10", 8), QStringLiteral("住所"), Twips(450, 5010, 4005, 615), kLightCyan);
  AddCell(frame2, Indexed("Label10", 9), QStringLiteral("氏名"), Twips(450, 5640, 4005, 405), kLightCyan);
  AddCell(frame2, Indexed("Label11", 0), QStringLiteral("お届け予定日"), Twips(4530, 810, 1575, 585), kLightGreen);
  AddCell(frame2, Indexed("Label11", 1), QStringLiteral("品名"), Twips(4530, 1470, 3615, 405), kLightGreen);
  AddLabel(frame2, "Label16", QStringLiteral("フォントサイズ10～30"), Twips(2730, 540, 1725, 225));
  AddLabel(frame2, "Label17", QStringLiteral("フォントサイズ10～30"), Twips(2730, 3930, 1725, 225));
  const QString postal_forms = QStringLiteral("XXXXXXX or XXX-XXXX");
  // The spaces stand for the digits between the hyphens; the labels using this text get a larger
  // font, which also widens those gaps.
  const QString phone_form = QStringLiteral("    -   -");
  AddLabel(frame2, Indexed("Label23", 0), postal_forms, Twips(2160, 900, 1845, 195));
  SetFont(AddLabel(frame2, Indexed("Label23", 1), phone_form, Twips(2640, 1230, 1335, 285)), 14.25);
  AddLabel(frame2, Indexed("Label23", 2), QStringLiteral("0101"), Twips(5310, 1110, 405, 195));
  AddLabel(frame2, Indexed("Label24", 0), postal_forms, Twips(2160, 4290, 1845, 195));
  SetFont(AddLabel(frame2, Indexed("Label24", 1), phone_form, Twips(2640, 4650, 1335, 285)), 14.25);
  // The literal text of two quotation marks around a space, standing where the third hint speaks
  // of the printer's name.
  const QString between = QStringLiteral("\" \"");
  const QString hints[] = {
      QStringLiteral("「登録」をクリックするとご依頼主全データとお届け先のフォントサイズが登録されます。"),
      QStringLiteral("「呼び出し」をクリックすると登録されたデータが呼び出されます。"),
      QStringLiteral("印刷は「印刷→") + between + QStringLiteral("」をクリックします。") + between +
          QStringLiteral("は印刷するプリンター名です。")};
  const int hint_y[] = {4020, 4530, 5040};
  for (int i = 0; i < 3; ++i) {
    QLabel* hint = AddLabel(frame2, Indexed("Label25", i), hints[i], Twips(4710, hint_y[i], 3405, 465));
    // The hints are longer than the 227 pixels that 3405 twips give, so without wrapping they
    // would be cut off.
    hint->setWordWrap(true);
  }
  // Captions the printer list, which is a child of the window and not of this frame. In window
  // coordinates the label is at y 960 + 7350 = 8310 and the list starts at 8580.
  AddLabel(frame2, "Label20", QStringLiteral("プリンター選択"), Twips(2430, 7350, 1155, 195));
}

// The positions put each box inside the cell that BuildFrame2Cells drew for it: Text1 at y 840
// lies in the cell that spans 780 to 1180. Moving one means moving the other.
void BuildFrame2Inputs(QWidget* frame2, Form1Widgets& w) {
  w.Text1 = AddLineBox(frame2, "Text1", Twips(1260, 840, 855, 300), true);
  w.Text2 = AddLineBox(frame2, "Text2", Twips(1260, 1230, 1335, 300), true);
  w.Text3 = AddLinesBox(frame2, "Text3", Twips(870, 1620, 3135, 645));
  w.Text4 = AddLineBox(frame2, "Text4", Twips(870, 2430, 3075, 300), false);
  w.Text5[0] = AddLineBox(frame2, Indexed("Text5", 0), Twips(1260, 4230, 855, 300), true);
  w.Text5[1] = AddLineBox(frame2, Indexed("Text5", 1), Twips(1260, 4650, 1335, 300), true);
  // The only multi-line box in Text5; code that goes through the array must not assume a
  // QLineEdit.
  w.Text5[2] = AddLinesBox(frame2, Indexed("Text5", 2), Twips(870, 5070, 3135, 465));
  w.Text5[3] = AddLineBox(frame2, Indexed("Text5", 3), Twips(870, 5700, 3075, 300), false);
  w.Text6 = AddLineBox(frame2, "Text6", Twips(4680, 1050, 525, 300), true);
  w.Text7 = AddLineBox(frame2, "Text7", Twips(4950, 1530, 2775, 300), false);
  // Font size boxes, each on the row of its text box: 0 to 3 belong to Text1 to Text4, 4 to Text6
  // and 5 to Text7. The third sits at 1800, not 1620, to be about centred beside the taller Text3.
  const int size_y[] = {840, 1230, 1800, 2430};
  for (int i = 0; i < 4; ++i) w.Text8[i] = AddLineBox(frame2, Indexed("Text8", i), Twips(4050, size_y[i], 345, 300), true);
  w.Text8[4] = AddLineBox(frame2, Indexed("Text8", 4), Twips(5700, 1050, 345, 300), true);
  w.Text8[5] = AddLineBox(frame2, Indexed("Text8", 5), Twips(7740, 1530, 345, 300), true);
  // These pair by index with Text5, so Text9(2) is the size for the multi-line Text5(2).
  const int sender_size_y[] = {4230, 4650, 5130, 5700};
  for (int i = 0; i < 4; ++i)
    w.Text9[i] = AddLineBox(frame2, Indexed("Text9", i), Twips(4050, sender_size_y[i], 345, 300), true);
}

void BuildOptionFrames(QWidget* frame2, Form1Widgets& w) {
  QGroupBox* frame3 = AddFrame(frame2, "Frame3", QStringLiteral("お届け時間帯"), Twips(4500, 1920, 3675, 885));
  // The captions and band_geometry are matched by index, and the index is also the option's
  // number. なし must stay at 6, because SetTabOrder handles that one apart from the first six.
  const QString bands[] = {QStringLiteral("午前中"), QStringLiteral("12-14"), QStringLiteral("14-16"),
                           QStringLiteral("16-18"), QStringLiteral("18-20"), QStringLiteral("20-21"),
                           QStringLiteral("なし")};
  const QRect band_geometry[] = {Twips(120, 240, 945, 315),  Twips(1020, 240, 885, 315), Twips(1890, 240, 1065, 315),
                                 Twips(2730, 240, 795, 315), Twips(120, 510, 825, 315),  Twips(1020, 510, 885, 315),
                                 Twips(1890, 510, 615, 315)};
  for (int i = 0; i < 7; ++i) w.Option1[i] = AddOption(frame3, Indexed("Option1", i), bands[i], band_geometry[i]);

  QGroupBox* frame4 = AddFrame(frame2, "Frame4", QStringLiteral("ワレモノ・なまもの"), Twips(6150, 690, 1995, 765));
  w.Option2[0] = AddOption(frame4, Indexed("Option2", 0), QStringLiteral("ワレモノ"), Twips(30, 180, 1005, 285));
  w.Option2[1] = AddOption(frame4, Indexed("Option2", 1), QStringLiteral("なまもの"), Twips(960, 180, 1005, 285));
  w.Option2[2] = AddOption(frame4, Indexed("Option2", 2), QStringLiteral("なし"), Twips(30, 420, 615, 285));

  QGroupBox* frame5 = AddFrame(frame2, "Frame5", QStringLiteral("クール"), Twips(6420, 2820, 1755, 765));
  w.Option3[0] = AddOption(frame5, Indexed("Option3", 0), QStringLiteral("冷凍"), Twips(30, 180, 735, 285));
  w.Option3[1] = AddOption(frame5, Indexed("Option3", 1), QStringLiteral("冷蔵"), Twips(750, 180, 735, 285));
  w.Option3[2] = AddOption(frame5, Indexed("Option3", 2), QStringLiteral("なし"), Twips(30, 420, 615, 285));

  for (QWidget* frame : {static_cast<QWidget*>(frame3), static_cast<QWidget*>(frame4), static_cast<QWidget*>(frame5)}) {
    Fill(frame, QColor(kLightGreen));
    // findChildren sees only options that exist already, so the colouring has to follow the
    // AddOption calls.
    for (QWidget* option : frame->findChildren<QRadioButton*>()) Fill(option, QColor(kLightGreen));
  }
}

void BuildFrame2Buttons(QWidget* frame2, Form1Widgets& w) {
  // Two buttons share this caption: Command1 lies in the destination's area and Command2 in the
  // sender's.
  const QString check = QStringLiteral("送り状へ表示　＆　チェック");
  w.Command1 = AddButton(frame2, "Command1", check, Twips(450, 2880, 2865, 675));
  w.Command2 = AddButton(frame2, "Command2", check, Twips(450, 6240, 2865, 675));
  w.Command3 = AddButton(frame2, "Command3", QStringLiteral("削除"), Twips(3960, 3030, 600, 300));
  w.Command4 = AddButton(frame2, "Command4", QStringLiteral("削除"), Twips(3960, 6390, 600, 300));
  w.Command5 = AddButton(frame2, "Command5", QStringLiteral("登録"), Twips(5220, 6240, 1185, 675));
  w.Command6 = AddButton(frame2, "Command6", QStringLiteral("呼び出し"), Twips(6450, 6240, 1185, 675));
  w.Command7 = AddButton(frame2, "Command7", QStringLiteral("印刷"), Twips(4620, 7200, 3555, 1305));
  SetFont(w.Command7, 15.75, true);
  w.Command28 = AddButton(frame2, "Command28", QStringLiteral("印刷位置登録"), Twips(90, 7590, 1335, 255));
  w.Command26 = AddButton(frame2, "Command26", QStringLiteral("←"), Twips(90, 7830, 375, 255));
  w.Command27 = AddButton(frame2, "Command27", QStringLiteral("→"), Twips(1050, 7830, 375, 255));
  AddLabel(frame2, "Label43", QStringLiteral("印刷位置調整"), Twips(90, 7350, 1335, 255), Qt::AlignHCenter);
  // Lies between the two arrow buttons and starts at 0. Unlike its caption Label43 it is kept in
  // w, so that the number can be changed later.
  w.Label44 = AddLabel(frame2, "Label44", QStringLiteral("0"), Twips(450, 7830, 615, 255), Qt::AlignHCenter);
}

// Both widgets are children of the window, so their positions count from its corner although they
// appear over the frames: Picture2 lies over Frame1 and prnlist over Frame2.
void BuildOverlays(QWidget* window, Form1Widgets& w) {
  w.prnlist = new QListWidget(window);
  w.prnlist->setObjectName("prnlist");
  w.prnlist->setGeometry(Twips(13470, 8580, 2835, 600));
  // Rows stay in the order they were added, so a row number keeps its meaning.
  w.prnlist->setSortingEnabled(false);

  w.Picture2 = new QWidget(window);
  w.Picture2->setObjectName("Picture2");
  w.Picture2->setGeometry(Twips(4080, 8760, 3735, 465));
  // A plain QWidget takes no focus by default; this lets Tab reach it while a click does not focus
  // it.
  w.Picture2->setFocusPolicy(Qt::TabFocus);
  auto* logo = new QLabel(w.Picture2);
  logo->setObjectName("Picture2.logo");
  // Given in pixels, not passed through Twips.
  logo->setGeometry(0, 0, 28, 28);
  logo->setPixmap(QPixmap(QStringLiteral(":/assets/logo.png")));
  SetFont(AddLabel(w.Picture2, "Label21", QStringLiteral("着払い送り状専用です"), Twips(480, 60, 3105, 345)), 15.75);
}

void SetTabOrder(Form1Widgets& w) {
  std::vector<QWidget*> order = {w.Picture1, w.Text1, w.Text2, w.Text3, w.Text4};
  order.insert(order.end(), w.Text5.begin(), w.Text5.end());
  order.insert(order.end(), {w.Text6, w.Text7});
  // Takes only the first six options; Option1[6], なし, follows later, between Option2[1] and
  // Option2[2].
  order.insert(order.end(), w.Option1.begin(), w.Option1.begin() + 6);
  order.insert(order.end(), w.Text8.begin(), w.Text8.end());
  order.insert(order.end(), w.Text9.begin(), w.Text9.end());
  order.insert(order.end(), {w.Command1, w.Command2, w.Option2[0], w.Option2[1], w.Option1[6], w.Option2[2],
                             w.Command3, w.Command4, w.Command5, w.Command6, w.prnlist, w.Command28, w.Command27,
                             w.Command26, w.Command7, w.Picture2, w.Option3[2], w.Option3[1], w.Option3[0],
                             w.Option4[0], w.Option4[1]});
  // Each call places the second widget right after the first, so the pairs must be linked from the
  // front: first to second, then second to third. Another order of calls could break links already
  // made.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace

// Frames come before their contents and the overlays last, while SetTabOrder needs all the widgets
// to exist. Each widget belongs to its Qt parent and is deleted with the window, so the returned
// pointers must not be used after that.
Form1Widgets BuildForm1Widgets(QWidget* window) {
  Form1Widgets w;
  BuildHeader(window);
  BuildFrame1(window, w);
  // Starts at 11880 twips, 45 beyond the right edge of Frame1 at 120 + 11715 = 11835.
  QGroupBox* frame2 = AddFrame(window, "Frame2", QString(), Twips(11880, 960, 8385, 8715));
  BuildFrame2Cells(frame2);
  BuildFrame2Inputs(frame2, w);
  BuildOptionFrames(frame2, w);
  BuildFrame2Buttons(frame2, w);
  BuildOverlays(window, w);
  // Keeps the two overlays above the frames, whatever the order of creation.
  w.prnlist->raise();
  w.Picture2->raise();
  SetTabOrder(w);
  return w;
}

// The box must be a QLineEdit or a QPlainTextEdit, as AddLineBox and AddLinesBox make them; the
// second cast is used without a null check. Lines of a multi-line box come back separated by "\n".
QString BoxText(QWidget* box) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
  return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
}

void SetBoxText(QWidget* box, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    // Setting a text moves the cursor and clears the undo history, so an unchanged text is left
    // alone. This lets callers write values back freely while the operator is typing.
    if (line->text() != text) line->setText(text);
    return;
  }
  auto* lines = qobject_cast<QPlainTextEdit*>(box);
  if (lines->toPlainText() != text) lines->setPlainText(text);
}

}  // namespace hakobune
