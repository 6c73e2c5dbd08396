#include "ui/glyph_warning.h"

#include <QFontDatabase>
#include <QPalette>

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

QString GlyphWarningText(const std::u32string& characters) {
  if (characters.empty()) return {};
  QString named;
  for (const char32_t character : characters)
    named += QStringLiteral("「") + QString::fromUcs4(&character, 1) + QStringLiteral("」");
  QString text = named + QStringLiteral("を印刷できる書体がなく、□で印刷されます。");
  if (!QFontDatabase::hasFamily(kNamesFont))
    text += QStringLiteral("IPAmj明朝（fonts-ipamj-mincho）を入れると印刷できます。");
  return text;
}

void ShowGlyphWarning(QLabel* line, const std::u32string& characters) {
  const QString text = GlyphWarningText(characters);
  line->setText(text);
  line->setToolTip(text);
  line->setAccessibleDescription(text);
}

}  // namespace hakobune
