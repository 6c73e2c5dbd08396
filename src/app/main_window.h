#pragma once
// Form1: the one window of the program as plain data (its controls and window-wide
// variables) together with every handler. The Qt window mirrors this model; the handlers
// never see a widget, so the whole behaviour runs in tests without a display.
//
// Handlers are members of Form1, each defined in the .cpp of its own subsystem:
//   app/      Test1, Form_Load, Test2, Test3, Command3_Click, Command4_Click, Option4_Click, Fonthenkan
//   check/    Command1_Click, Command2_Click, Test4
//   print/    Okuri, insatu, Command7_Click, prnlist_Click, Command26/27/28_Click,
//             ShowOffsetCaption, SetWindowsDefaultPrinter
//   settings/ Command5_Click, Command6_Click
// A settings operation that fails throws a Failure out of its handler; the window reports
// it to the operator and keeps running.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/controls.h"
#include "print/printing_service.h"
#include "text/failure.h"

namespace hakobune {

inline constexpr char16_t kGothicFace[] = u"ＭＳ ゴシック";
inline constexpr char16_t kMinchoFace[] = u"ＭＳ 明朝";
inline constexpr std::int16_t kNoPrinter = 999;

class Form1 {
 public:
  Form1(PrintingService& printing, DefaultPrinterProfile& default_printer,
        std::filesystem::path settings_file = "kankyo.txt");

  // --- Preview labels over the waybill picture (Picture1) ---
  std::array<Label, 7> Label2;   // destination postal code, one character each
  std::array<Label, 3> Label3;   // destination telephone, three parts
  std::array<Label, 3> Label4;   // destination address lines
  Label Label5;                  // destination name
  std::array<Label, 7> Label6;   // sender postal code
  std::array<Label, 3> Label7;   // sender telephone
  std::array<Label, 2> Label8;   // sender address lines
  Label Label9;                  // sender name
  std::array<Label, 2> Label12;  // delivery month, day
  Label Label13;                 // handling mark
  Label Label14;                 // item name
  std::array<Label, 6> Label15;  // time-band marks
  Label Label19;                 // cool-service mark

  // --- Inputs ---
  TextBox Text1;                  // destination postal code
  TextBox Text2;                  // destination telephone
  TextBox Text3;                  // destination address (multi-line)
  TextBox Text4;                  // destination name
  std::array<TextBox, 4> Text5;   // sender postal code, telephone, address, name
  TextBox Text6;                  // delivery date MMDD
  TextBox Text7;                  // item name
  std::array<TextBox, 6> Text8;   // destination sizes
  std::array<TextBox, 4> Text9;   // sender sizes

  std::array<OptionButton, 7> Option1;  // time band; 6 is なし
  std::array<OptionButton, 3> Option2;  // handling mark; 2 is なし
  std::array<OptionButton, 3> Option3;  // cool service; 2 is なし
  std::array<OptionButton, 2> Option4;  // font: ＭＳ ゴシック, ＭＳ 明朝

  ListBox prnlist;
  CommandButton Command7;  // the print button, also the status line of printing
  Label Label44;           // the print offset in millimetres

  // --- Window-wide variables ---
  float CharPitch = 0.0f;
  float BaselineShift = 0.0f;
  std::int16_t PrintOffset = 0;
  std::int16_t PrinterIndex = 0;
  std::u16string TwipsPerMmText;
  std::int16_t FontChoice = 0;
  std::u16string FontName;

  // --- Focus ---
  // Gives `box` the input focus; before the window is shown this fails with
  // FailureCode::InvalidArgument, as a focus request to a hidden window does.
  void SetFocus(TextBox& box);
  void MarkShown() { shown_ = true; }
  bool shown() const { return shown_; }
  // The box that the last handler focused, handed to the window once.
  TextBox* TakeFocusRequest();

  // Selecting an Option4 button from the program: when it was not selected, it becomes
  // selected and Option4_Click runs at this point, as a click would.
  void SelectOption4(std::int16_t index);

  // --- Handlers ---
  void Form_Load();
  void Test1();
  void Test2();
  void Test3();
  void Test4();
  void Fonthenkan();
  void Option4_Click(std::int16_t Index);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Command26_Click();
  void Command27_Click();
  void Command28_Click();
  void prnlist_Click();

  // --- Named procedures ---
  void insatu();
  void Okuri();
  void ShowOffsetCaption();
  void SetWindowsDefaultPrinter(std::u16string strPrinterName, std::u16string strDriverName,
                                std::u16string strPort);

  // A failure of start-up that the operator must hear of (the default settings file could
  // not be written), handed to the window once it is shown.
  std::optional<Failure> TakeStartupFailure();

  // The sender record in its stored order: each sender box followed by its size box.
  std::array<TextBox*, 8> SenderRecordBoxes() {
    return {&Text5[0], &Text9[0], &Text5[1], &Text9[1], &Text5[2], &Text9[2], &Text5[3], &Text9[3]};
  }

  const std::filesystem::path& settings_file() const { return settings_file_; }
  PrintingService& printing() { return printing_; }

 private:
  PrintingService& printing_;
  DefaultPrinterProfile& default_printer_;
  std::filesystem::path settings_file_;
  bool shown_ = false;
  TextBox* focus_request_ = nullptr;
  std::optional<Failure> startup_failure_;

  void WriteDefaultSettingsFile(const std::array<std::u16string, 8>& sender_list,
                                const std::array<std::u16string, 6>& size_list);
};

// Module1: prints `text` one character at a time from (x, y) at the given pitch.
void PrintByPitch(PrintingService& printer, const std::u16string& text, float x, float y, float pitch);

}  // namespace hakobune
