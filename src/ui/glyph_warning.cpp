#include "ui/glyph_warning.h"

#include <QFontDatabase>
#include <QPalette>
#include <algorithm>

#include "ui/twips.h"

namespace hakobune {

namespace {

// Between the help texts of the sender's block and its 登録 and 呼び出し buttons, near both
// check buttons: three lines, enough for the remedy and a few characters.
const QRect kWarningPlace = Twips(4710, 5520, 3405, 690);

// The font with the most kanji of people's and places' names, packaged by Debian as
// fonts-ipamj-mincho; only recommended by the program's package, so it may be missing.
const QString kNamesFont = QStringLiteral("IPAmjMincho");

}  // namespace

QLabel* AddGlyphWarning(QWidget* window) {
  QWidget* frame = window->findChild<QWidget*>(QStringLiteral("input_frame"));
  auto* line = new QLabel(frame ? frame : window);
  line->setObjectName(QStringLiteral("glyph_warning"));
  line->setAccessibleName(QStringLiteral("印刷できない文字"));
  line->setGeometry(kWarningPlace);
  line->setWordWrap(true);
  line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette palette = line->palette();
  palette.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
  line->setPalette(palette);
  return line;
}

QString GlyphWarningText(const std::u32string& characters, std::size_t named_at_most) {
  if (characters.empty()) return {};
  // The character itself shows as a box here too, for want of the same font: its number
  // tells it apart from the others, and is what a font's list of characters is searched by.
  const std::size_t named_count = std::min(characters.size(), named_at_most);
  QString named;
  for (std::size_t i = 0; i < named_count; ++i)
    named += QStringLiteral("「%1」（U+%2）")
                 .arg(QString::fromUcs4(&characters[i], 1),
                      QString::number(static_cast<uint>(characters[i]), 16).toUpper().rightJustified(4, u'0'));
  if (named_count < characters.size())
    named += QStringLiteral("ほか%1文字").arg(static_cast<qulonglong>(characters.size() - named_count));
  QString text = named + QStringLiteral("はどの書体にもなく、□で印刷されます。");
  if (!QFontDatabase::hasFamily(kNamesFont))
    text += QStringLiteral("IPAmj明朝（fonts-ipamj-mincho）を入れると印刷できます。");
  return text;
}

// The line has room for the remedy and one character; the tooltip and a screen reader
// name them all.
void ShowGlyphWarning(QLabel* line, const std::u32string& characters) {
  line->setText(GlyphWarningText(characters, 1));
  const QString all = GlyphWarningText(characters);
  line->setToolTip(all);
  line->setAccessibleDescription(all);
}

}  // namespace hakobune
