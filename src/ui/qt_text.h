#pragma once
// Conversions at the edge between the model's texts and colours and Qt's.
#include <QColor>
#include <QPalette>
#include <QString>
#include <cstdint>
#include <string>

namespace hakobune {

inline QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string FromQString(const QString& text) { return text.toStdU16String(); }

// A multi-line box holds its line breaks as CR LF in the model and as LF in the widget.
QString ToWidgetLines(const std::u16string& text);
std::u16string FromWidgetLines(const QString& text);

// &H00BBGGRR& as a QColor; system colours (&H800000nn&) from the palette.
QColor ToQColor(std::uint32_t colour, const QPalette& palette);

}  // namespace hakobune
