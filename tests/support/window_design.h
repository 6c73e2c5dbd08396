/*
 * Holds the expected layout of the main window as constant tables that a check can walk row by
 * row. The tables are joined by text alone: a row of kControls gives its container by that
 * container's own name, and kTabOrder and kFaceSet refer to controls by the same names. The
 * compiler does not tie them together, so a renamed control has to be changed in each table where
 * it stands, and a misspelt name still compiles. An intended change of the design is entered here
 * by hand, since figures copied from the program would bring its slips along.
 */
#pragma once
// The main window as designed, written down here on its own for the tests: every control
// with its container, kind, caption and place, the tab order, and the face set (the
// controls that take the window's face, face_name). The window and model tests hold the
// program against these tables; the program never reads them, so a slip in its own
// tables shows as a difference here. Plain data, for the core tests and the window tests.
#include <cstddef>

namespace hakobune::testing::design {

// The kind also decides how a control figures in the other tables. Frame and PictureBox are the
// kinds that hold other controls here. Labels, frames and shapes are absent from kTabOrder, while
// each list, picture, input box, option button and command button of kControls stands there once,
// 48 in all, so a new control of those kinds needs a place in the tab order too. Groups of option
// buttons have no field of their own and are read from the container: the seven time_band buttons
// share time_band_frame.
enum class Kind { Label, Frame, ListBox, PictureBox, LineBox, LinesBox, OptionButton, CommandButton, Shape };

// A label's horizontal alignment, where the design states one.
enum class Align { Unstated, Left, Centre, Right };

// A plain aggregate filled by position, so the order of the fields is the format of every row in
// kControls. A field put in the middle would shift the values behind it in all rows; at the end,
// with a default, it leaves them valid. Name and container are both const char*, and the four
// figures are all int, so two of them swapped still compile. Each row writes at least the first
// eight values; the title row stops there and takes the defaults for the last two.
struct Control {
  // The key of the row, used once in kControls. Members of a group end in an index counted from 0,
  // and prefixes keep like controls apart: destination.name, destination_sizes.name and
  // preview.destination_name are three different controls. Compare the text, with std::strcmp or
  // as std::string_view: equal literals in two tables need not share an address, so == on the
  // pointers can fail for the same name.
  const char* name;
  // States the parent, which the place alone does not show. printer_list has nullptr although its
  // rectangle, 13470 to 16305 across and 8580 to 9180 down, falls inside that of input_frame. Its
  // caption is a child of input_frame at 2430, 7350, which comes to 14310, 8310 in the window,
  // just above the list. notice_box lies over preview_frame in the same way. Such a control is a
  // sibling of the frame it covers and has to be stacked above it to be seen.
  const char* container;  // nullptr: the window's client area
  // LinesBox stands for entry over several lines and is used for the two addresses, whose boxes
  // are 645 and 465 twips high and whose text has three and two preview labels. The other 18 input
  // boxes are LineBox, each 300 high. A check that collects the input boxes has to ask for both
  // kinds.
  Kind kind;
  // A nullptr is no claim about the text, so a check has to skip it, and must do so before making
  // a string of it or passing it to std::strcmp, which are undefined for a null pointer. It stands
  // for labels filled in later, for input boxes, whose text is data, and for pictures and shapes.
  // Long captions are written as adjacent literals, which the compiler joins with nothing in
  // between.
  const char* caption;           // nullptr where the design fixes no caption that shows
  // A twip is 1/1440 inch, so 15 of them make a pixel at 96 dots per inch: the title is 241 by 31
  // pixels. Nested places add up: time_band[0] is at 120, 240 in a frame at 4500, 1920 in
  // input_frame, itself at 11880, 960, so borders apart it starts at 16500, 3120 in the window.
  // Some figures give no whole pixel, as the cell height 400 is 26.67, so a comparison in pixels
  // needs a tolerance. Neighbours may overlap: time_band[0] ends at 1065 and time_band[1] starts
  // at 1020.
  int left, top, width, height;  // twips from the container's inner top-left corner
  // Unstated differs from Left: the first leaves the alignment open, the second is a requirement
  // to be checked. Every preview label states one: Centre for postal codes and telephone numbers,
  // Right for the names and the delivery date, Left for addresses, the item name and the marks.
  // The input boxes write Unstated out because half_width comes after it and a value cannot be
  // skipped by position.
  Align align = Align::Unstated;
  // True for the postal codes, the telephone numbers, the delivery date and all ten size boxes;
  // the names, the addresses and the item name say false. On a label or button the default false
  // carries no meaning, so the field is worth checking on LineBox and LinesBox rows alone. It
  // states the entry mode asked for, not a limit on what the box may contain.
  bool half_width = false;  // an input box that asks for half-width alphanumeric entry
};

// Shared by both check buttons, so one edit changes the caption expected of each. The escapes make
// the wide spaces visible in the source, where they are easily replaced by ordinary blanks. The
// ampersand is the full-width character, which Qt does not take as a shortcut marker as it does
// the ASCII one. The literal has no u8 prefix, so its bytes follow the compiler's execution
// character set, which is UTF-8 by default in GCC and Clang.
inline constexpr const char kCheckCaption[] = "送り状へ表示\u3000＆\u3000チェック";  // ideographic spaces
inline constexpr const char kSizeHint[] = "フォントサイズ10\uFF5E30";
// Both forms come to seven digits, one for each of the seven preview labels of a postal code. The
// hyphen falls where those labels leave a wider gap: the third starts at 2160 and the fourth at
// 2880, a step of 720, against 510 or 540 between the others.
inline constexpr const char kPostalHint[] = "XXXXXXX or XXX-XXXX";
// Nine characters in all, and the blanks count: a comparison that trims or collapses them would
// see a shorter text and miss a wrong number of blanks. The two hyphens part three groups, as the
// three preview labels of a telephone number do. The label starts at 2640, 45 twips to the right
// of the telephone box, which ends at 1260 + 1335 = 2595.
inline constexpr const char kTelephoneHint[] = "    -   -";  // 4 blanks, hyphen, 3 blanks, hyphen

// Each container has its row before the rows that name it, so one pass from the top can resolve
// the parents; a new frame goes above its contents. The order means nothing more: the Tab order is
// in kTabOrder, and the rows give no stacking. That matters for the caption cells, which are
// listed after the input boxes but lie behind them: destination_postal_code_cell covers 450 to
// 4455 across and 780 to 1180 down, and so encloses the postal code box and its size box. The two
// coloured areas enclose the cells in turn.
inline constexpr Control kControls[] = {
    // Header and the controls on the window itself.
    {"title", nullptr, Kind::Label, "ハコブネ送り状印刷", 180, 300, 3615, 465},
    {"version", nullptr, Kind::Label, "Ver.1.00", 3840, 450, 1245, 315},
    {"guide_printer", nullptr, Kind::Label,
     "印刷するプリンターをプリンター選択欄より選びクリックする。次回からは選択する必要はありません。", 5370, 90, 9135,
     255},
    {"guide_red_boxes", nullptr, Kind::Label,
     "郵便番号、電話番号、フォントサイズに間違いがあると「送り状へ表示」をクリックした後に入力欄が赤色になります。"
     "その場合は、正しく入力しなおしててください。",
     5370, 390, 13155, 255},
    {"guide_too_wide", nullptr, Kind::Label,
     "住所、氏名、品名が印刷範囲を超える場合は「送り状へ表示」をクリックした後に入力欄が赤色になります。"
     "その場合は、文字数かフォントサイズを変更してください。",
     5370, 690, 12945, 255},
    {"preview_frame", nullptr, Kind::Frame, "", 120, 960, 11715, 8715},
    {"input_frame", nullptr, Kind::Frame, "", 11880, 960, 8385, 8715},
    {"printer_list", nullptr, Kind::ListBox, nullptr, 13470, 8580, 2835, 600},
    {"notice_box", nullptr, Kind::PictureBox, nullptr, 4080, 8760, 3735, 465},
    {"notice", "notice_box", Kind::Label, nullptr, 480, 60, 3105, 345},

    // The preview frame: the waybill picture and the font choice.
    {"waybill_picture", "preview_frame", Kind::PictureBox, nullptr, 120, 270, 11505, 7065},
    {"face_frame", "preview_frame", Kind::Frame, "フォント", 9900, 7410, 1725, 915},
    {"face[0]", "face_frame", Kind::OptionButton, "ＭＳ ゴシック", 150, 270, 1335, 225},
    {"face[1]", "face_frame", Kind::OptionButton, "ＭＳ 明朝", 150, 540, 1035, 225},

    // Preview labels over the picture; what they show is laid down by the checks.
    {"preview.destination_postal_code[0]", "waybill_picture", Kind::Label, nullptr, 1110, 150, 435, 645, Align::Centre},
    {"preview.destination_postal_code[1]", "waybill_picture", Kind::Label, nullptr, 1650, 150, 435, 645, Align::Centre},
    {"preview.destination_postal_code[2]", "waybill_picture", Kind::Label, nullptr, 2160, 150, 435, 645, Align::Centre},
    {"preview.destination_postal_code[3]", "waybill_picture", Kind::Label, nullptr, 2880, 150, 435, 645, Align::Centre},
    {"preview.destination_postal_code[4]", "waybill_picture", Kind::Label, nullptr, 3390, 150, 435, 645, Align::Centre},
    {"preview.destination_postal_code[5]", "waybill_picture", Kind::Label, nullptr, 3930, 150, 435, 645, Align::Centre},
    {"preview.destination_postal_code[6]", "waybill_picture", Kind::Label, nullptr, 4470, 150, 435, 645, Align::Centre},
    {"preview.destination_telephone[0]", "waybill_picture", Kind::Label, nullptr, 1050, 990, 1155, 525, Align::Centre},
    {"preview.destination_telephone[1]", "waybill_picture", Kind::Label, nullptr, 2430, 990, 1155, 525, Align::Centre},
    {"preview.destination_telephone[2]", "waybill_picture", Kind::Label, nullptr, 3780, 990, 1155, 525, Align::Centre},
    {"preview.destination_address[0]", "waybill_picture", Kind::Label, nullptr, 480, 1830, 4515, 375, Align::Left},
    {"preview.destination_address[1]", "waybill_picture", Kind::Label, nullptr, 480, 2400, 4515, 375, Align::Left},
    {"preview.destination_address[2]", "waybill_picture", Kind::Label, nullptr, 480, 2970, 4515, 375, Align::Left},
    {"preview.destination_name", "waybill_picture", Kind::Label, nullptr, 480, 3570, 4095, 375, Align::Right},
    {"preview.sender_postal_code[0]", "waybill_picture", Kind::Label, nullptr, 1110, 3990, 465, 495, Align::Centre},
    {"preview.sender_postal_code[1]", "waybill_picture", Kind::Label, nullptr, 1620, 3990, 465, 495, Align::Centre},
    {"preview.sender_postal_code[2]", "waybill_picture", Kind::Label, nullptr, 2130, 3990, 465, 495, Align::Centre},
    {"preview.sender_postal_code[3]", "waybill_picture", Kind::Label, nullptr, 2850, 3990, 465, 495, Align::Centre},
    {"preview.sender_postal_code[4]", "waybill_picture", Kind::Label, nullptr, 3390, 3990, 465, 495, Align::Centre},
    {"preview.sender_postal_code[5]", "waybill_picture", Kind::Label, nullptr, 3900, 3990, 465, 495, Align::Centre},
    {"preview.sender_postal_code[6]", "waybill_picture", Kind::Label, nullptr, 4440, 3990, 465, 495, Align::Centre},
    {"preview.sender_telephone[0]", "waybill_picture", Kind::Label, nullptr, 1080, 4620, 1125, 465, Align::Centre},
    {"preview.sender_telephone[1]", "waybill_picture", Kind::Label, nullptr, 2430, 4620, 1125, 465, Align::Centre},
    {"preview.sender_telephone[2]", "waybill_picture", Kind::Label, nullptr, 3810, 4620, 1125, 465, Align::Centre},
    {"preview.sender_address[0]", "waybill_picture", Kind::Label, nullptr, 480, 5370, 4515, 405, Align::Left},
    {"preview.sender_address[1]", "waybill_picture", Kind::Label, nullptr, 480, 5910, 4515, 405, Align::Left},
    {"preview.sender_name", "waybill_picture", Kind::Label, nullptr, 510, 6480, 4095, 375, Align::Right},
    {"preview.delivery_date[0]", "waybill_picture", Kind::Label, nullptr, 8190, 1080, 615, 525, Align::Right},
    {"preview.delivery_date[1]", "waybill_picture", Kind::Label, nullptr, 9270, 1080, 615, 525, Align::Right},
    {"preview.handling_mark", "waybill_picture", Kind::Label, nullptr, 5670, 1560, 1515, 375, Align::Left},
    {"preview.item_name", "waybill_picture", Kind::Label, nullptr, 5550, 2310, 4485, 465, Align::Left},
    {"preview.time_band_marks[0]", "waybill_picture", Kind::Label, nullptr, 10650, 240, 465, 375, Align::Left},
    {"preview.time_band_marks[1]", "waybill_picture", Kind::Label, nullptr, 10680, 840, 465, 375, Align::Left},
    {"preview.time_band_marks[2]", "waybill_picture", Kind::Label, nullptr, 10680, 1410, 465, 375, Align::Left},
    {"preview.time_band_marks[3]", "waybill_picture", Kind::Label, nullptr, 10680, 2010, 465, 375, Align::Left},
    {"preview.time_band_marks[4]", "waybill_picture", Kind::Label, nullptr, 10680, 2610, 465, 375, Align::Left},
    {"preview.time_band_marks[5]", "waybill_picture", Kind::Label, nullptr, 10680, 3180, 465, 375, Align::Left},
    {"preview.cool_mark", "waybill_picture", Kind::Label, nullptr, 9870, 3780, 1515, 375, Align::Left},

    // The input frame: the input boxes; a box's text is the model's.
    {"destination.postal_code", "input_frame", Kind::LineBox, nullptr, 1260, 840, 855, 300, Align::Unstated, true},
    {"destination.telephone", "input_frame", Kind::LineBox, nullptr, 1260, 1230, 1335, 300, Align::Unstated, true},
    {"destination.address", "input_frame", Kind::LinesBox, nullptr, 870, 1620, 3135, 645, Align::Unstated, false},
    {"destination.name", "input_frame", Kind::LineBox, nullptr, 870, 2430, 3075, 300, Align::Unstated, false},
    {"sender.postal_code", "input_frame", Kind::LineBox, nullptr, 1260, 4230, 855, 300, Align::Unstated, true},
    {"sender.telephone", "input_frame", Kind::LineBox, nullptr, 1260, 4650, 1335, 300, Align::Unstated, true},
    {"sender.address", "input_frame", Kind::LinesBox, nullptr, 870, 5070, 3135, 465, Align::Unstated, false},
    {"sender.name", "input_frame", Kind::LineBox, nullptr, 870, 5700, 3075, 300, Align::Unstated, false},
    {"delivery_date", "input_frame", Kind::LineBox, nullptr, 4680, 1050, 525, 300, Align::Unstated, true},
    {"item_name", "input_frame", Kind::LineBox, nullptr, 4950, 1530, 2775, 300, Align::Unstated, false},
    {"destination_sizes.postal_code", "input_frame", Kind::LineBox, nullptr, 4050, 840, 345, 300, Align::Unstated,
     true},
    {"destination_sizes.telephone", "input_frame", Kind::LineBox, nullptr, 4050, 1230, 345, 300, Align::Unstated, true},
    {"destination_sizes.address", "input_frame", Kind::LineBox, nullptr, 4050, 1800, 345, 300, Align::Unstated, true},
    {"destination_sizes.name", "input_frame", Kind::LineBox, nullptr, 4050, 2430, 345, 300, Align::Unstated, true},
    {"destination_sizes.delivery_date", "input_frame", Kind::LineBox, nullptr, 5700, 1050, 345, 300, Align::Unstated,
     true},
    {"destination_sizes.item_name", "input_frame", Kind::LineBox, nullptr, 7740, 1530, 345, 300, Align::Unstated, true},
    {"sender_sizes.postal_code", "input_frame", Kind::LineBox, nullptr, 4050, 4230, 345, 300, Align::Unstated, true},
    {"sender_sizes.telephone", "input_frame", Kind::LineBox, nullptr, 4050, 4650, 345, 300, Align::Unstated, true},
    {"sender_sizes.address", "input_frame", Kind::LineBox, nullptr, 4050, 5130, 345, 300, Align::Unstated, true},
    {"sender_sizes.name", "input_frame", Kind::LineBox, nullptr, 4050, 5700, 345, 300, Align::Unstated, true},

    // The input frame: the option groups.
    {"time_band_frame", "input_frame", Kind::Frame, "お届け時間帯", 4500, 1920, 3675, 885},
    {"time_band[0]", "time_band_frame", Kind::OptionButton, "午前中", 120, 240, 945, 315},
    {"time_band[1]", "time_band_frame", Kind::OptionButton, "12-14", 1020, 240, 885, 315},
    {"time_band[2]", "time_band_frame", Kind::OptionButton, "14-16", 1890, 240, 1065, 315},
    {"time_band[3]", "time_band_frame", Kind::OptionButton, "16-18", 2730, 240, 795, 315},
    {"time_band[4]", "time_band_frame", Kind::OptionButton, "18-20", 120, 510, 825, 315},
    {"time_band[5]", "time_band_frame", Kind::OptionButton, "20-21", 1020, 510, 885, 315},
    {"time_band[6]", "time_band_frame", Kind::OptionButton, "なし", 1890, 510, 615, 315},
    {"handling_frame", "input_frame", Kind::Frame, "ワレモノ\u30FBなまもの", 6150, 690, 1995, 765},
    {"handling[0]", "handling_frame", Kind::OptionButton, "ワレモノ", 30, 180, 1005, 285},
    {"handling[1]", "handling_frame", Kind::OptionButton, "なまもの", 960, 180, 1005, 285},
    {"handling[2]", "handling_frame", Kind::OptionButton, "なし", 30, 420, 615, 285},
    {"cool_frame", "input_frame", Kind::Frame, "クール", 6420, 2820, 1755, 765},
    {"cool[0]", "cool_frame", Kind::OptionButton, "冷凍", 30, 180, 735, 285},
    {"cool[1]", "cool_frame", Kind::OptionButton, "冷蔵", 750, 180, 735, 285},
    {"cool[2]", "cool_frame", Kind::OptionButton, "なし", 30, 420, 615, 285},

    // The input frame: the buttons and the offset display. 印刷 and the offset change at start-up.
    {"check_destination_button", "input_frame", Kind::CommandButton, kCheckCaption, 450, 2880, 2865, 675},
    {"check_sender_button", "input_frame", Kind::CommandButton, kCheckCaption, 450, 6240, 2865, 675},
    {"clear_destination_button", "input_frame", Kind::CommandButton, "削除", 3960, 3030, 600, 300},
    {"clear_sender_button", "input_frame", Kind::CommandButton, "削除", 3960, 6390, 600, 300},
    {"register_sender_button", "input_frame", Kind::CommandButton, "登録", 5220, 6240, 1185, 675},
    {"recall_sender_button", "input_frame", Kind::CommandButton, "呼び出し", 6450, 6240, 1185, 675},
    {"print_button", "input_frame", Kind::CommandButton, nullptr, 4620, 7200, 3555, 1305},
    {"save_offset_button", "input_frame", Kind::CommandButton, "印刷位置登録", 90, 7590, 1335, 255},
    {"offset_left_button", "input_frame", Kind::CommandButton, "←", 90, 7830, 375, 255},
    {"offset_right_button", "input_frame", Kind::CommandButton, "→", 1050, 7830, 375, 255},
    {"offset_heading", "input_frame", Kind::Label, "印刷位置調整", 90, 7350, 1335, 255, Align::Centre},
    {"offset_caption", "input_frame", Kind::Label, nullptr, 450, 7830, 615, 255, Align::Centre},

    // The input frame: the caption cells, the hints and the two coloured areas.
    {"destination_area", "input_frame", Kind::Shape, nullptr, 270, 360, 7995, 3345},
    {"sender_area", "input_frame", Kind::Shape, nullptr, 270, 3780, 7995, 3345},
    {"destination_heading", "input_frame", Kind::Label, "お届け先", 450, 420, 2145, 375},
    {"destination_postal_code_cell", "input_frame", Kind::Label, "郵便番号", 450, 780, 4005, 400},
    {"destination_telephone_cell", "input_frame", Kind::Label, "電話番号", 450, 1170, 4005, 400},
    {"destination_address_cell", "input_frame", Kind::Label, "住所", 450, 1560, 4005, 795},
    {"destination_name_cell", "input_frame", Kind::Label, "氏名", 450, 2370, 4005, 405},
    {"sender_heading", "input_frame", Kind::Label, "ご依頼主", 450, 3840, 2145, 375},
    {"sender_postal_code_cell", "input_frame", Kind::Label, "郵便番号", 450, 4170, 4005, 405},
    {"sender_telephone_cell", "input_frame", Kind::Label, "電話番号", 450, 4590, 4005, 405},
    {"sender_address_cell", "input_frame", Kind::Label, "住所", 450, 5010, 4005, 615},
    {"sender_name_cell", "input_frame", Kind::Label, "氏名", 450, 5640, 4005, 405},
    {"delivery_date_cell", "input_frame", Kind::Label, "お届け予定日", 4530, 810, 1575, 585},
    {"item_name_cell", "input_frame", Kind::Label, "品名", 4530, 1470, 3615, 405},
    {"destination_size_hint", "input_frame", Kind::Label, kSizeHint, 2730, 540, 1725, 225},
    {"sender_size_hint", "input_frame", Kind::Label, kSizeHint, 2730, 3930, 1725, 225},
    {"destination_postal_code_form", "input_frame", Kind::Label, kPostalHint, 2160, 900, 1845, 195},
    {"destination_telephone_form", "input_frame", Kind::Label, kTelephoneHint, 2640, 1230, 1335, 285},
    {"delivery_date_form", "input_frame", Kind::Label, "0101", 5310, 1110, 405, 195},
    {"sender_postal_code_form", "input_frame", Kind::Label, kPostalHint, 2160, 4290, 1845, 195},
    {"sender_telephone_form", "input_frame", Kind::Label, kTelephoneHint, 2640, 4650, 1335, 285},
    {"register_hint", "input_frame", Kind::Label,
     "「登録」をクリックするとご依頼主全データとお届け先のフォントサイズが登録されます。", 4710, 4020, 3405, 465},
    {"recall_hint", "input_frame", Kind::Label, "「呼び出し」をクリックすると登録されたデータが呼び出されます。", 4710,
     4530, 3405, 465},
    // Between the three pieces: a double quote, a blank, a double quote.
    {"print_hint", "input_frame", Kind::Label,
     "印刷は「印刷→"
     "\" \""
     "」をクリックします。"
     "\" \""
     "は印刷するプリンター名です。",
     4710, 5040, 3405, 465},
    {"printer_list_caption", "input_frame", Kind::Label, "プリンター選択", 2430, 7350, 1155, 195},
};

// The controls that take the focus, in the order of the Tab key; the picture has the
// focus when the window opens.
inline constexpr const char* kTabOrder[] = {
    "waybill_picture",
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
    "print_button",
    "notice_box",
    "cool[2]",
    "cool[1]",
    "cool[0]",
    "face[0]",
    "face[1]",
};

// The face set: the preview labels that carry text and the data boxes. The marks, the
// size boxes and every caption keep their own face.
inline constexpr const char* kFaceSet[] = {
    "preview.destination_postal_code[0]",
    "preview.destination_postal_code[1]",
    "preview.destination_postal_code[2]",
    "preview.destination_postal_code[3]",
    "preview.destination_postal_code[4]",
    "preview.destination_postal_code[5]",
    "preview.destination_postal_code[6]",
    "preview.destination_telephone[0]",
    "preview.destination_telephone[1]",
    "preview.destination_telephone[2]",
    "preview.destination_address[0]",
    "preview.destination_address[1]",
    "preview.destination_address[2]",
    "preview.destination_name",
    "preview.delivery_date[0]",
    "preview.delivery_date[1]",
    "preview.item_name",
    "destination.postal_code",
    "destination.telephone",
    "destination.address",
    "destination.name",
    "delivery_date",
    "item_name",
    "preview.sender_postal_code[0]",
    "preview.sender_postal_code[1]",
    "preview.sender_postal_code[2]",
    "preview.sender_postal_code[3]",
    "preview.sender_postal_code[4]",
    "preview.sender_postal_code[5]",
    "preview.sender_postal_code[6]",
    "preview.sender_telephone[0]",
    "preview.sender_telephone[1]",
    "preview.sender_telephone[2]",
    "preview.sender_address[0]",
    "preview.sender_address[1]",
    "preview.sender_name",
    "sender.postal_code",
    "sender.telephone",
    "sender.address",
    "sender.name",
};

}  // namespace hakobune::testing::design
