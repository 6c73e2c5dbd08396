#pragma once
// The text and number rules that every check, width estimate, offset caption, settings
// line and print position rests on. Texts are UTF-16; positions and lengths count 16-bit
// code units from 1. Numbers never take anything from the machine's locale: the decimal
// point is always "." and the thousands separator ",".
#include <cstdint>
#include <optional>
#include <string>

#include "base/failure.h"

namespace hakobune {

// A fixed-point number with four decimals, held as ten-thousandths (a printer font size).
struct Fixed4 {
  std::int64_t ten_thousandths = 0;
  double ToDouble() const { return static_cast<double>(ten_thousandths) / 10000.0; }
  friend bool operator==(const Fixed4&, const Fixed4&) = default;
};

bool IsNumericText(const std::u16string& text);
double LeadingNumber(const std::u16string& text);

// TextToNumber for each wanted kind; a text that IsNumericText refuses is a
// type-mismatch failure, a value outside the kind an overflow failure.
float TextToSingle(const std::u16string& text);
double TextToDouble(const std::u16string& text);

// The same conversions where a text without a value is an ordinary outcome: nothing when
// the text is not numeric or its value lies outside the kind.
std::optional<double> DoubleValue(const std::u16string& text);
std::optional<Fixed4> Fixed4Value(const std::u16string& text);

std::u16string SignedNumberText(std::int16_t value);
std::u16string SignedNumberText(float value);
std::u16string PlainNumberText(std::int64_t value);
std::u16string PlainNumberText(double value);
std::u16string PlainNumberText(Fixed4 value);

std::int16_t NearestInteger(double value);  // half to even; overflow failure outside 16 bits
double FloorNumber(double value);
float FloorNumber(float value);

std::u16string TextTrim(const std::u16string& text);
std::int32_t TextLength(const std::u16string& text);
std::u16string TextLeft(const std::u16string& text, std::int64_t count);
std::u16string TextRight(const std::u16string& text, std::int64_t count);
std::u16string TextMid(const std::u16string& text, std::int64_t start, std::int64_t count);
std::int32_t TextFind(const std::u16string& text, const std::u16string& sought, std::int64_t start);

std::u16string NarrowText(const std::u16string& text);
// One byte for U+0000..U+007F and the half-width katakana U+FF61..U+FF9F, two for every
// other character: a character that code page 932 does not hold counts two bytes, and a
// character beyond U+FFFF (a surrogate pair, such as 𠮷) is one character of two bytes.
std::int32_t AnsiByteLength(const std::u16string& text);

// The number of UTF-16 code units of the character that starts at `at`: 2 for a surrogate
// pair, 1 for anything else (a lone surrogate included).
std::size_t CharacterUnits(const std::u16string& text, std::size_t at);

// Whether a character changes what a text shows without being seen itself: the C0 and C1
// controls (line breaks too), the bidi controls, zero-width and other invisible formatting
// characters. Such a character lets two texts look alike that differ, or print reversed.
bool IsInvisibleCharacter(char32_t c);

// Whether a text may hold CR and LF: an address of several lines or a note may.
enum class LineBreaks { Refused, Kept };

// The first invisible character of `text` (a character beyond U+FFFF whole), or nothing.
std::optional<char32_t> FirstInvisibleCharacter(const std::u16string& text, LineBreaks line_breaks);

// `text` without its invisible characters.
std::u16string WithoutInvisibleCharacters(const std::u16string& text, LineBreaks line_breaks);

inline bool TextEquals(const std::u16string& a, const std::u16string& b) { return a == b; }

inline constexpr char16_t kCarriageReturn = u'\r';
inline constexpr char16_t kLineFeed = u'\n';
inline constexpr char16_t kLineBreak[] = u"\r\n";

}  // namespace hakobune
