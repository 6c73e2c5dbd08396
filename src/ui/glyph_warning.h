#pragma once
// The warning under the help texts of the sender's block, after a check that let through
// characters no font draws: they show on the preview and print on the waybill as an empty
// box. The check has passed all the same; the line says which characters and what helps.
#include <QLabel>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <string>

namespace hakobune {

// Adds the line, empty, to the window's input frame.
QLabel* AddGlyphWarning(QWidget* window);

// The words for `characters`, the first `named_at_most` named in 「」 with their numbers and
// the rest counted; empty for none. The remedy, IPAmj Mincho, is named only while that font
// is not installed: with it the characters are beyond it too.
QString GlyphWarningText(const std::u32string& characters, std::size_t named_at_most = std::u32string::npos);

// Shows the warning for `characters` on the line, and to a screen reader.
void ShowGlyphWarning(QLabel* line, const std::u32string& characters);

}  // namespace hakobune
