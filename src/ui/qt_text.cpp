#include "ui/qt_text.h"

namespace hakobune {

QString ToWidgetLines(const std::u16string& text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

std::u16string FromWidgetLines(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return FromQString(lines);
}

QColor ToQColor(std::uint32_t colour, const QPalette& palette) {
  if (colour & 0x80000000u) {
    switch (colour & 0xFFu) {
      case 4:
        return palette.color(QPalette::Window);  // menu background
      case 5:
        return palette.color(QPalette::Base);  // window background
      default:
        return palette.color(QPalette::Window);
    }
  }
  return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

}  // namespace hakobune
