#pragma once
// WaybillForm: the one window of the program as plain data (its controls and window-wide
// variables) together with every handler. The Qt window mirrors this model; the handlers
// never see a widget, so the whole behaviour runs in tests without a display.
//
// Handlers are members of WaybillForm, each defined in the .cpp of its own subsystem:
//   app/      ResetPreview, Load, EmptyDestination, EmptySender, ClearDestination, ClearSender, ChooseFace, ApplyFace
//   check/    CheckDestination, RunDestinationCheck, CheckSender, RunSenderCheck,
//             FindCharactersWithoutGlyph
//   print/    DerivePitch, RunPrintJob, PrintWaybill, ChoosePrinter, MoveOffsetLeft,
//             MoveOffsetRight, MoveOffsetUp, MoveOffsetDown, SaveOffset, ShowOffsetCaption,
//             MakeSystemDefault
//   settings/ RegisterSender, RecallSender
// A settings operation that fails throws a Failure out of its handler; the window reports
// it to the operator and keeps running.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "base/failure.h"
#include "rules/field_checks.h"
#include "settings/printer_offsets.h"
#include "waybill/controls.h"
#include "waybill/glyph_coverage.h"
#include "waybill/print_witness.h"
#include "waybill/printer_state.h"
#include "waybill/printing_service.h"
#include "waybill/waybill_fields.h"

namespace hakobune {

inline constexpr char16_t kGothicFace[] = u"ＭＳ ゴシック";
inline constexpr char16_t kMinchoFace[] = u"ＭＳ 明朝";
inline constexpr std::int16_t kNoPrinter = 999;

class WaybillForm {
 public:
  WaybillForm(PrintingService& printing, DefaultPrinterProfile& default_printer,
              std::filesystem::path settings_file = "kankyo.txt");

  // --- What the operator types ---
  AddressFields<TextBox> destination;
  TextBox delivery_date;  // month and day, MMDD
  TextBox item_name;
  AddressFields<TextBox> sender;
  // One font size per printed field, as text.
  DestinationSizes<TextBox> destination_sizes;
  AddressFields<TextBox> sender_sizes;

  // --- The checked texts over the waybill picture, handed over to printing ---
  Preview<Label> preview;

  // The option groups, a button for each word of their vocabulary.
  std::array<OptionButton, kTimeBands.kCount> time_band;
  std::array<OptionButton, kHandlingMarks.kCount> handling;
  std::array<OptionButton, kCoolMarks.kCount> cool;
  std::array<OptionButton, 2> face;  // font: ＭＳ ゴシック, ＭＳ 明朝

  ListBox printer_list;
  CommandButton print_button;  // the print button, also the status line of printing
  Label offset_caption;        // the print offset in millimetres
  Label offset_down_caption;   // the same for the offset down

  // --- Window-wide variables ---
  float char_pitch = 0.0f;
  float baseline_shift = 0.0f;
  std::int16_t print_offset_twips = 0;       // right
  std::int16_t print_offset_down_twips = 0;  // down; each printer keeps its own pair
  std::int16_t chosen_printer = 0;
  // The printer the operator chose, or that kankyo.txt names, whether or not the list
  // holds it now ("" for none); and what stands between it and a print.
  std::u16string wanted_printer;
  PrinterState printer_state = PrinterState::kNoneChosen;
  std::int16_t face_choice = 0;
  std::u16string face_name;

  // Told of every waybill handed to the printer (not of a test sheet); none keeps nothing.
  PrintWitness* print_witness = nullptr;

  // Asked, after each check and each change of face, which characters of the preview no
  // font draws; none asks nothing and finds none.
  GlyphCoverage* glyph_coverage = nullptr;
  // Those characters, each once, in the order the waybill prints them: they show and print
  // as an empty box. The check still passes; the window warns of them.
  std::u32string characters_without_glyph;

  // The book's entry that last filled the destination boxes, with what it put in them: a
  // waybill printed while the boxes still hold that names the entry in its record, and one
  // typed over or cleared names none.
  struct DestinationFromBook {
    std::int64_t entry_id = 0;
    AddressFields<std::u16string> texts;
  };
  std::optional<DestinationFromBook> destination_from_book;
  std::optional<std::int64_t> BookEntryShown() const;

  // --- Focus ---
  // Gives `box` the input focus; before the window is shown this fails with
  // FailureCode::InvalidArgument, as a focus request to a hidden window does.
  void SetFocus(TextBox& box);
  void MarkShown() { shown_ = true; }
  bool shown() const { return shown_; }
  // The box that the last handler focused, handed to the window once.
  TextBox* TakeFocusRequest();

  // Selecting a face button from the program: when it was not selected, it becomes
  // selected and ChooseFace runs at this point, as a click would.
  void SelectFace(std::int16_t index);

  // --- Handlers ---
  void Load();
  void ResetPreview();
  void EmptyDestination();
  void EmptySender();
  // The sender check's verdicts, applied to the sender's boxes and labels.
  CheckSteps RunSenderCheck();
  void ApplyFace();
  void ChooseFace(std::int16_t index);
  void CheckDestination();
  // The destination check's verdicts, applied to the destination's boxes and labels.
  CheckSteps RunDestinationCheck();
  void CheckSender();
  void ClearDestination();
  void ClearSender();
  void RegisterSender();
  void RecallSender();
  void PrintWaybill();
  void MoveOffsetLeft();
  void MoveOffsetRight();
  void MoveOffsetUp();
  void MoveOffsetDown();
  void SaveOffset();
  void ChoosePrinter();
  // Reads the printer list again (the printers may have come, gone or come back since) and
  // finds the wanted printer in it; the list's selection follows its entry.
  void ReadPrintersAgain();

  // --- Named procedures ---
  void RunPrintJob();
  void DerivePitch();
  void ShowOffsetCaption();
  // Asks glyph_coverage about every caption the waybill prints, in the window's face.
  void FindCharactersWithoutGlyph();
  // Both offsets with their directions, as the test print shows them: →1.0mm ↓0.5mm.
  std::u16string OffsetPairCaption() const;
  void MakeSystemDefault(std::u16string printer_name, std::u16string driver_name, std::u16string port);

  // The printer that the last print job's page went to, once the printer took it; handed
  // to the window once, to tell the operator that the job left.
  void NotePrintedOn(std::u16string printer) { printed_on_ = std::move(printer); }
  std::optional<std::u16string> TakePrintedOn();
  // A printer that described no paper, the first time in this run that a page went to it,
  // handed to the window once: the operator is told that the positions were measured from
  // the paper's corner.
  void NotePaperAssumedOn(const std::u16string& printer);
  std::optional<std::u16string> TakePaperAssumedOn();

  // A failure of start-up that the operator must hear of (the default settings file could
  // not be written), handed to the window once it is shown.
  std::shared_ptr<const Failure> TakeStartupFailure();

  // One line about the printers' offsets file when its offsets are not all as saved,
  // handed to the window once. `must_be_seen` when saved offsets were lost to damage,
  // rather than never saved.
  struct Notice {
    std::u16string text;
    bool must_be_seen = false;
  };
  std::optional<Notice> TakeOffsetsNotice();

  // The sender record in its stored order: each sender box followed by its size box.
  std::array<TextBox*, 8> SenderRecordBoxes() {
    return {&sender.postal_code, &sender_sizes.postal_code, &sender.telephone, &sender_sizes.telephone,
            &sender.address,     &sender_sizes.address,     &sender.name,      &sender_sizes.name};
  }

  // The texts the checks judge, as the boxes hold them.
  DestinationTexts DestinationTextsOf() const;
  SenderTexts SenderTextsOf() const;

  const std::filesystem::path& settings_file() const { return settings_file_; }
  std::filesystem::path printer_offsets_file() const;
  PrintingService& printing() { return printing_; }

 private:
  PrintingService& printing_;
  DefaultPrinterProfile& default_printer_;
  std::filesystem::path settings_file_;
  bool shown_ = false;
  TextBox* focus_request_ = nullptr;
  std::shared_ptr<const Failure> startup_failure_;  // whole, not sliced to a Failure
  std::optional<Notice> offsets_notice_;
  std::optional<std::u16string> printed_on_;
  std::optional<std::u16string> paper_assumed_on_;
  std::set<std::u16string> paper_assumed_told_;
  bool service_reached_ = true;  // when the printer list was last read

  // The steps of Load.
  void ShowStartDefaults();
  void ListPrinters();
  // Finds the wanted printer in the list, and shows on the print button what stands
  // between it and a print.
  void ShowPrinterState();
  void WriteDefaultSettingsFile(const std::array<std::u16string, 8>& sender_list,
                                const std::array<std::u16string, 6>& size_list);
  void ChooseSavedPrinter(const std::u16string& name);
  void RestoreOffsetDown(bool first_run);
  void ShowSavedFace();
  // The printer whose offsets the window shows: the chosen one, or the one kankyo.txt
  // names while the list does not hold it; nothing when none is chosen.
  std::optional<std::u16string> ChosenPrinterName() const;
  // The offsets saved for each printer, noting what could not be read.
  PrinterOffsetsReading ReadSavedOffsets(bool tell_when_missing);
  void KeepOffsetOfPrinterLeft(const PrinterOffsetsReading& saved, const std::u16string& left,
                               std::optional<std::int16_t> offset);
};

// Prints `text` one character at a time from `start` at the given pitch (in twips).
void PrintPitched(PrintingService& printer, const std::u16string& text, Position start, float pitch);

}  // namespace hakobune
