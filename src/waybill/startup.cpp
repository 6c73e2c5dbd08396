// Start-up: defaults, the window reset, the printer list, then the saved state from
// kankyo.txt. From the opening of the file on, a step that fails is passed over and the
// next one runs; a missing file makes start-up write the default file first.
#include <array>
#include <optional>
#include <utility>

#include "base/text_rules.h"
#include "settings/settings_file.h"
#include "waybill/waybill_form.h"

namespace hakobune {

namespace {

constexpr std::array<const char16_t*, 6> kDestinationSizes = {u"30", u"15", u"15", u"15", u"20", u"20"};
constexpr char16_t kSenderSize[] = u"15";

// Runs one step of start-up; a Failure ends that step only.
template <typename Step>
void PassOverFailure(Step&& step) {
  try {
    step();
  } catch (const Failure&) {
  }
}

// kankyo.txt as start-up reads it: each read that fails is passed over, and the next one
// runs.
class StartupItems {
 public:
  // No file yet is the first run; a file that cannot be opened is a failure, passed over
  // like every later step, and the reads then fail too.
  explicit StartupItems(const std::filesystem::path& file) {
    PassOverFailure([&] {
      reader_ = SettingsReader::OpenIfExists(file);
      first_run_ = !reader_;
    });
  }

  bool FirstRun() const { return first_run_; }

  // The next item; empty when the read fails, so that a short file never hands the
  // printer's name on as the offset or the font name.
  std::u16string NextValue() {
    std::u16string value;
    PassOverFailure([&] { value = Next(); });
    return value;
  }

  // The next items in turn; those after a failed read keep what they held.
  template <std::size_t N>
  void ReadInto(std::array<std::u16string, N>& items) {
    PassOverFailure([&] {
      for (std::u16string& item : items) item = Next();
    });
  }

  void Close() {
    PassOverFailure([&] {
      if (reader_) reader_->Close();
    });
  }

 private:
  std::u16string Next() {
    if (!reader_) throw Failure(FailureCode::FileNotOpen, "kankyo.txt is not open");
    return reader_->NextItem();
  }

  std::optional<SettingsReader> reader_;
  bool first_run_ = false;
};

}  // namespace

void WaybillForm::Load() {
  ShowStartDefaults();
  RemoveStrayTempFiles(settings_file_);
  RemoveStrayTempFiles(printer_offsets_file());
  StartupItems saved(settings_file_);

  // Line 4 holds the sender boxes, each with its size; line 5 the destination's sizes.
  const std::array<TextBox*, 8> sender_boxes = SenderRecordBoxes();
  std::array<std::u16string, 8> sender_list;
  std::array<std::u16string, 6> size_list;
  if (saved.FirstRun()) {
    for (std::size_t i = 0; i < sender_boxes.size(); ++i) sender_list[i] = sender_boxes[i]->text;
    for (std::size_t i = 0; i < destination_sizes.size(); ++i) size_list[i] = destination_sizes[i].text;
    WriteDefaultSettingsFile(sender_list, size_list);
  }

  const std::u16string printer = saved.NextValue();
  PassOverFailure([&] { ChooseSavedPrinter(printer); });
  const std::u16string offset = saved.NextValue();
  PassOverFailure([&] { print_offset_twips = NearestInteger(LeadingNumber(offset)); });
  RestoreOffsetDown(saved.FirstRun());
  PassOverFailure([&] { ShowOffsetCaption(); });
  const std::u16string face = saved.NextValue();
  if (!face.empty()) face_name = face;
  saved.ReadInto(sender_list);
  saved.ReadInto(size_list);
  saved.Close();

  for (std::size_t i = 0; i < sender_boxes.size(); ++i) sender_boxes[i]->text = sender_list[i];
  for (std::size_t i = 0; i < destination_sizes.size(); ++i) destination_sizes[i].text = size_list[i];
  ShowSavedFace();
  PassOverFailure([&] { RunSenderCheck(); });
  FindCharactersWithoutGlyph();
}

// What the window shows before kankyo.txt is read.
void WaybillForm::ShowStartDefaults() {
  face_name = kGothicFace;
  ResetPreview();
  for (std::size_t i = 0; i < destination_sizes.size(); ++i) destination_sizes[i].text = kDestinationSizes[i];
  for (TextBox& box : sender_sizes.InOrder()) box.text = kSenderSize;
  ListPrinters();
}

// The saved printer is wanted whether or not the list holds it now: a printer that is
// away, or a printing service that is not running at start, leaves the name in kankyo.txt
// and the printer is taken again once the list holds it.
void WaybillForm::ChooseSavedPrinter(const std::u16string& name) {
  wanted_printer = name;
  ShowPrinterState();
}

// The chosen printer's offset down from the printers' file; its offset right is line 2 of
// kankyo.txt, which names the printer. Before the first start there is nothing to tell.
void WaybillForm::RestoreOffsetDown(bool first_run) {
  const PrinterOffsetsReading saved = ReadSavedOffsets(!first_run);
  const std::optional<std::u16string> printer = ChosenPrinterName();
  print_offset_down_twips = printer ? saved.offsets.Of(*printer).down : 0;
}

// The face buttons follow the saved face when it is one of the two.
void WaybillForm::ShowSavedFace() {
  PassOverFailure([&] {
    if (TextEquals(face_name, kGothicFace)) SelectFace(0);
  });
  PassOverFailure([&] {
    if (TextEquals(face_name, kMinchoFace)) SelectFace(1);
  });
}

// The first run's file: empty printer and offset, the font, and the boxes as they stand.
// A failure to write it is kept for the window to report once it is shown; start-up goes on
// so that the operator can still work.
void WaybillForm::WriteDefaultSettingsFile(const std::array<std::u16string, 8>& sender_list,
                                           const std::array<std::u16string, 6>& size_list) {
  SettingsItems items = {u"", u"", face_name};
  items.insert(items.end(), sender_list.begin(), sender_list.end());
  items.insert(items.end(), size_list.begin(), size_list.end());
  try {
    WriteSettingsFile(settings_file_, items);
  } catch (const Failure& failure) {
    startup_failure_ = failure.Clone();
  }
}

std::shared_ptr<const Failure> WaybillForm::TakeStartupFailure() { return std::exchange(startup_failure_, nullptr); }

}  // namespace hakobune
