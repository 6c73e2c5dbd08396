#include "base/number_scan.h"

#include <algorithm>

namespace hakobune {

// Number forms. This is the one place that decides which texts are numbers:
//
//   accepted:  spaces (U+0020 only) around the number; one leading "+" or "-"; ASCII
//              digits with an optional "." (".5" and "1." are numbers, "." is not); a
//              comma between two digits ahead of the point as a thousands separator, in
//              any grouping; an exponent "E" or "e" with an optional sign and digits.
//   refused:   tabs, line breaks and other white space; full-width digits, signs and the
//              ideographic space (size boxes are not narrowed); "D"/"d" exponents; "&H"
//              and "&O" radix prefixes; currency signs; a sign after the number;
//              parentheses around a negative number; a comma after the point, at either
//              end or beside another comma.
//
// LeadingNumber has its own reading (it first takes every space, tab and line feed out
// of the text and then stops at the first character that cannot continue a number, a
// comma among them), but it reads the same forms: a refused form gives 0 or the value
// read before it, never a value of its own.

namespace {

// Large enough that any exponent beyond it is far outside every number kind, small enough
// that adding a text's length to it can never overflow.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

class Reader {
 public:
  explicit Reader(std::u16string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char16_t Peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : u'\0'; }
  bool Take(char16_t c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  void SkipSpaces() {
    while (Take(u' ')) {
    }
  }

  // Optional "+" or "-"; answers whether it was "-".
  bool ReadSign() {
    if (Take(u'-')) return true;
    Take(u'+');
    return false;
  }

  // Digits into `digits`; with `allow_grouping`, commas that stand between two digits too.
  // Answers how many digits were read.
  std::size_t ReadDigits(std::string& digits, bool allow_grouping) {
    std::size_t count = 0;
    while (!AtEnd()) {
      const char16_t c = text_[pos_];
      if (IsDigit(c)) {
        digits.push_back(static_cast<char>(c));
        ++count;
        ++pos_;
      } else if (allow_grouping && c == u',' && count > 0 && IsDigit(Peek(1))) {
        ++pos_;
      } else {
        break;
      }
    }
    return count;
  }

  // "E" or "e", an optional sign and at least one digit. Reads nothing unless the whole
  // exponent is there, so that "1e" stops before the "e".
  bool ReadExponent(std::int64_t& exponent) {
    const std::size_t start = pos_;
    if (!Take(u'E') && !Take(u'e')) return false;
    const bool negative = ReadSign();
    if (!IsDigit(Peek())) {
      pos_ = start;
      return false;
    }
    std::int64_t value = 0;
    while (IsDigit(Peek())) {
      value = std::min(value * 10 + (Peek() - u'0'), kExponentLimit);
      ++pos_;
    }
    exponent = negative ? -value : value;
    return true;
  }

  // Sign, mantissa and exponent. Answers false when no mantissa digit was read.
  bool ReadNumber(DecimalNumber& number, bool allow_grouping) {
    number.negative = ReadSign();
    const std::size_t whole_digits = ReadDigits(number.digits, allow_grouping);
    std::size_t fraction_digits = 0;
    if (Take(u'.')) fraction_digits = ReadDigits(number.digits, false);
    if (whole_digits + fraction_digits == 0) return false;
    std::int64_t exponent = 0;
    ReadExponent(exponent);
    number.exponent = exponent - static_cast<std::int64_t>(fraction_digits);
    return true;
  }

 private:
  std::u16string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<DecimalNumber> ScanNumberText(std::u16string_view text) {
  Reader reader(text);
  reader.SkipSpaces();
  DecimalNumber number;
  if (!reader.ReadNumber(number, /*allow_grouping=*/true)) return std::nullopt;
  reader.SkipSpaces();
  if (!reader.AtEnd()) return std::nullopt;
  return number;
}

DecimalNumber ReadLeadingNumber(std::u16string_view text) {
  std::u16string packed;
  packed.reserve(text.size());
  for (char16_t c : text) {
    if (c != u' ' && c != u'\t' && c != u'\n') packed.push_back(c);
  }
  Reader reader(packed);
  DecimalNumber number;
  if (!reader.ReadNumber(number, /*allow_grouping=*/false)) return DecimalNumber{};
  return number;
}

}  // namespace hakobune
