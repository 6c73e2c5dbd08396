#pragma once
// Reading back what a capture queue received: every character of the PDF with its cell's
// top-left corner, through tests/support/pdf_chars.py.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "support/private_cupsd.h"

namespace hakobune::testing {

// The printable area of the capture queue's A4 page, from its PPD's ImageableArea
// "14.17 14.17 581.11 827.72" (points from the bottom-left corner of 595.28 × 841.89).
inline constexpr double kPrintableLeftPoints = 14.17;
inline constexpr double kPrintableTopPoints = 841.89 - 827.72;
inline constexpr double kMillimetresPerPoint = 25.4 / 72.0;
inline constexpr double kPointsPerTwip = 1.0 / 20.0;

struct PrintedChar {
  QString c;
  QString font;
  double size;       // points
  double left, top;  // the cell's corner, points from the page's top-left corner
};

struct PrintedPage {
  double width = 0, height = 0;  // points
  std::vector<PrintedChar> chars;
};

// The one page that a print job sent (a failure is recorded when there are more or none).
inline PrintedPage ReadPrintedPage(const std::filesystem::path& pdf) {
  const ProgramResult result =
      RunProgram({"/usr/bin/python3", std::string(HAKOBUNE_SOURCE_DIR) + "/tests/support/pdf_chars.py", pdf.string()});
  EXPECT_EQ(result.exit_code, 0);
  const QJsonArray pages = QJsonDocument::fromJson(QByteArray::fromStdString(result.output))["pages"].toArray();
  EXPECT_EQ(pages.size(), 1) << "pages in the printed PDF";
  PrintedPage page;
  if (pages.isEmpty()) return page;
  page.width = pages[0]["width"].toDouble();
  page.height = pages[0]["height"].toDouble();
  for (const QJsonValue c : pages[0]["chars"].toArray())
    page.chars.push_back(
        {c["c"].toString(), c["font"].toString(), c["size"].toDouble(), c["left"].toDouble(), c["top"].toDouble()});
  return page;
}

inline std::vector<PrintedChar> ReadPrintedChars(const std::filesystem::path& pdf) {
  return ReadPrintedPage(pdf).chars;
}

// Where a position in twips from the printable area's origin lands on the page, in points.
inline double PageLeftPoints(double twips) { return kPrintableLeftPoints + twips * kPointsPerTwip; }
inline double PageTopPoints(double twips) { return kPrintableTopPoints + twips * kPointsPerTwip; }

}  // namespace hakobune::testing
