#pragma once
// A printed job compared with the job that was asked for: the same window inputs run again
// on a recording printer give the exact position of each character, and every character
// read back from the printed PDF must stand there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "book/destination_transfer.h"
#include "support/printed_pdf.h"
#include "support/private_cupsd.h"
#include "support/recording_printer.h"
#include "support/unicode_text.h"
#include "waybill/control_table.h"
#include "waybill/test_sheet.h"
#include "waybill/waybill_form.h"

namespace hakobune::testing {

inline constexpr double kLargestErrorMm = 0.01;

// The capture queue's A4 page as its PPD describes it, in points: the page, and the
// corner of the printable area from the page's top-left corner, which is where the
// printing service puts twips (0, 0).
struct PaperGeometry {
  double width = 0, height = 0;
  double printable_left = 0, printable_top = 0;
};

// Everything the print job reads of the window, copied onto another model: the preview
// captions, the size boxes and the window-wide values.
inline void CopyPrintInputs(WaybillForm& from, WaybillForm& to) {
  const std::vector<Label*> source_labels = PreviewLabelsOf(from), target_labels = PreviewLabelsOf(to);
  for (std::size_t i = 0; i < source_labels.size(); ++i) target_labels[i]->caption = source_labels[i]->caption;
  to.destination_sizes = from.destination_sizes;
  to.sender_sizes = from.sender_sizes;
  to.print_offset_twips = from.print_offset_twips;
  to.print_offset_down_twips = from.print_offset_down_twips;
  to.chosen_printer = from.chosen_printer;
  to.face_name = from.face_name;
}

// Runs the job of `form` again on a recording printer, which gives the exact position asked
// for each character, and compares every character of the page in `pdf` with it: the page
// must be `paper` to the hundredth of a point, and each cell's top-left corner within
// 0.01 mm of the printable area's corner plus the position asked. Gives the largest error.
inline double CompareWithTheJob(WaybillForm& form, const std::filesystem::path& pdf, const PaperGeometry& paper,
                                const char* embedded_font, const std::filesystem::path& folder,
                                bool test_sheet = false) {
  RecordingPrinter recording;
  recording.printers.resize(static_cast<std::size_t>(std::max<int>(form.chosen_printer + 1, 1)));
  RecordingDefaultPrinter recording_default;
  WaybillForm replay(recording, recording_default, folder / "replay-kankyo.txt");
  CopyPrintInputs(form, replay);
  if (test_sheet)
    PrintTestSheet(replay);
  else
    replay.PrintWaybill();
  EXPECT_EQ(recording.documents_ended, 1);
  const std::vector<PrintedText>& asked = recording.printed;

  const PrintedPage page = ReadPrintedPage(pdf);
  EXPECT_NEAR(page.width, paper.width, 0.005);
  EXPECT_NEAR(page.height, paper.height, 0.005);
  EXPECT_EQ(page.chars.size(), asked.size()) << "characters in the PDF against characters printed";

  double largest_error_mm = 0;
  for (std::size_t i = 0; i < std::min(asked.size(), page.chars.size()); ++i) {
    const PrintedText& want = asked[i];
    const PrintedChar& got = page.chars[i];
    SCOPED_TRACE("character " + std::to_string(i) + " " + Utf8(want.text));
    // Spaces are drawn too (the marks are positioned by them), but Qt's ToUnicode map in
    // the PDF names the IPA face's space glyph U+0009, so a space reads back as a tab.
    // A character beyond U+FFFF is one glyph too, but Qt's ToUnicode map covers only
    // U+0000..U+FFFF (QFontSubset::getReverseMap), so it reads back as U+FFFD.
    if (want.text == u" ")
      EXPECT_EQ(got.c.toStdU16String(), u"\t");
    else if (want.text.size() == 2)
      EXPECT_EQ(got.c.toStdU16String(), u"\uFFFD");
    else
      EXPECT_EQ(got.c.toStdU16String(), want.text);
    // A character beyond U+FFFF that the IPA face lacks (𠮷) is drawn from a face that has it.
    if (want.text.size() == 1) {
      EXPECT_TRUE(got.font.endsWith(embedded_font)) << got.font.toStdString();
    }
    // Qt sizes the face in whole device pixels at 1200 dpi: 20 points become 333 pixels,
    // 19.98 points, never more than half a pixel (0.03 points) from the size asked.
    EXPECT_NEAR(got.size, want.font_size.ToDouble(), 0.03);
    const double error_x_mm =
        std::abs(got.left - (paper.printable_left + want.x * kPointsPerTwip)) * kMillimetresPerPoint;
    const double error_y_mm =
        std::abs(got.top - (paper.printable_top + want.y * kPointsPerTwip)) * kMillimetresPerPoint;
    EXPECT_LE(error_x_mm, kLargestErrorMm) << "x " << want.x << " twips";
    EXPECT_LE(error_y_mm, kLargestErrorMm) << "y " << want.y << " twips";
    largest_error_mm = std::max({largest_error_mm, error_x_mm, error_y_mm});
  }
  return largest_error_mm;
}

// A waybill of the book's `entry` printed from `form`: the entry used and printed alone on a
// recording printer, with the sender, sizes, delivery date, offset, printer and face of
// `form`, gives where each character of `pdf` must stand.
inline void CompareWithTheEntryAlone(const WaybillForm& form, const BookEntry& entry, const std::filesystem::path& pdf,
                                     const PaperGeometry& paper, const char* embedded_font,
                                     const std::filesystem::path& folder) {
  RecordingPrinter recording;
  RecordingDefaultPrinter recording_default;
  WaybillForm alone(recording, recording_default, folder / "alone-kankyo.txt");
  alone.MarkShown();
  alone.sender = form.sender;
  alone.sender_sizes = form.sender_sizes;
  alone.destination_sizes = form.destination_sizes;
  alone.delivery_date = form.delivery_date;
  alone.RunSenderCheck();
  UseEntry(alone, entry);
  alone.print_offset_twips = form.print_offset_twips;
  alone.print_offset_down_twips = form.print_offset_down_twips;
  alone.chosen_printer = form.chosen_printer;
  alone.face_name = form.face_name;
  CompareWithTheJob(alone, pdf, paper, embedded_font, folder);
}

inline PaperGeometry GeometryOf(const TestPaper& paper) {
  return {paper.width, paper.height, paper.left, paper.PrintableTop()};
}

}  // namespace hakobune::testing
