#pragma once
// Whether the fonts at hand can draw a text. A character that no font has a glyph for
// shows on the screen and prints on the waybill as an empty box, yet the field rules let
// it through, since the printer may have a font for it that this computer lacks.
#include <string>

namespace hakobune {

class GlyphCoverage {
 public:
  virtual ~GlyphCoverage() = default;
  // The characters of `text` that no font would draw when it is printed in `face` (a face
  // as the form names it, such as ＭＳ ゴシック), counting every font the printing falls
  // back to for it: each once, in the order they first appear; empty when all are drawn.
  virtual std::u32string CharactersWithoutGlyph(const std::u16string& face, const std::u16string& text) = 0;
};

}  // namespace hakobune
