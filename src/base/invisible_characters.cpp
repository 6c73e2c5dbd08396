// Characters that are not seen but change what is seen: they reorder the text around them,
// join or split it where nothing shows, or act as controls. Two names that look the same
// on the screen must be the same name, and a waybill must print what the preview shows.
#include "base/text_rules.h"

namespace hakobune {

namespace {

char32_t CodePointAt(const std::u16string& text, std::size_t at) {
  if (CharacterUnits(text, at) == 1) return text[at];  // a lone surrogate stands for itself
  return 0x10000 + ((static_cast<char32_t>(text[at]) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
}

bool Passes(char32_t c, LineBreaks line_breaks) {
  if (line_breaks == LineBreaks::Kept && (c == kCarriageReturn || c == kLineFeed)) return true;
  return !IsInvisibleCharacter(c);
}

}  // namespace

// The variation selectors (U+FE00 to U+FE0F, U+E0100 to U+E01EF) are not among these: they
// belong to the character before them, and a name taken from a register may need one to be
// that name's own form of a kanji (葛󠄀 rather than 葛).
bool IsInvisibleCharacter(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;  // C0 controls, DEL, C1 controls
  switch (c) {
    case 0x00AD:   // soft hyphen
    case 0x061C:   // Arabic letter mark
    case 0x180E:   // Mongolian vowel separator
    case 0xFEFF:   // zero-width no-break space (a byte order mark inside a text)
    case 0xE0001:  // language tag
      return true;
    default:
      break;
  }
  return (c >= 0x200B && c <= 0x200F)        // zero-width space, joiners, left-to-right and right-to-left marks
         || (c >= 0x2028 && c <= 0x202E)     // line and paragraph separators, bidi embeddings and overrides
         || (c >= 0x2060 && c <= 0x206F)     // word joiner, invisible operators, bidi isolates, old format controls
         || (c >= 0xFFF9 && c <= 0xFFFB)     // interlinear annotation
         || (c >= 0xE0020 && c <= 0xE007F);  // tag characters
}

std::optional<char32_t> FirstInvisibleCharacter(const std::u16string& text, LineBreaks line_breaks) {
  for (std::size_t i = 0; i < text.size(); i += CharacterUnits(text, i))
    if (const char32_t c = CodePointAt(text, i); !Passes(c, line_breaks)) return c;
  return std::nullopt;
}

std::u16string WithoutInvisibleCharacters(const std::u16string& text, LineBreaks line_breaks) {
  std::u16string kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t units = CharacterUnits(text, i);
    if (Passes(CodePointAt(text, i), line_breaks)) kept.append(text, i, units);
    i += units;
  }
  return kept;
}

}  // namespace hakobune
