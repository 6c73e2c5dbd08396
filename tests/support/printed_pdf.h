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
  double left, top;  // points from the page's top-left corner
};

inline std::vector<PrintedChar> ReadPrintedChars(const std::filesystem::path& pdf, int expected_pages = 1) {
  const ProgramResult result = RunProgram(
      {"/usr/bin/python3", std::string(HAKOBUNE_SOURCE_DIR) + "/tests/support/pdf_chars.py", pdf.string()});
  EXPECT_EQ(result.exit_code, 0);
  const QJsonArray pages = QJsonDocument::fromJson(QByteArray::fromStdString(result.output))["pages"].toArray();
  EXPECT_EQ(pages.size(), expected_pages);
  std::vector<PrintedChar> chars;
  for (const QJsonValue page : pages)
    for (const QJsonValue c : page["chars"].toArray())
      chars.push_back({c["c"].toString(), c["font"].toString(), c["left"].toDouble(), c["top"].toDouble()});
  return chars;
}

// Where a position in twips from the printable area's origin lands on the page, in points.
inline double PageLeftPoints(double twips) { return kPrintableLeftPoints + twips * kPointsPerTwip; }
inline double PageTopPoints(double twips) { return kPrintableTopPoints + twips * kPointsPerTwip; }

}  // namespace hakobune::testing
