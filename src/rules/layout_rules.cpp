// The rules of the fields laid out as typed: the address over its lines and the one-line
// fields (names, item name), each measured against the width its box has on the form.
#include <cstdint>
#include <optional>
#include <utility>

#include "base/text_rules.h"
#include "rules/field_rules.h"

namespace hakobune {

std::u16string NormaliseLineBreaks(std::u16string_view text) {
  std::u16string normalised;
  normalised.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == kCarriageReturn || c == kLineFeed) {
      normalised += kLineBreak;
      if (c == kCarriageReturn && i + 1 < text.size() && text[i + 1] == kLineFeed) ++i;
    } else {
      normalised += c;
    }
  }
  return normalised;
}

// Once every break is CR LF, each carriage return at position c starts a two-character
// break: the line before it ends at c - 1 and the next line starts at c + 2.
AddressSplit SplitAddress(const std::u16string& typed, std::size_t line_count) {
  AddressSplit split{NormaliseLineBreaks(typed), std::vector<std::u16string>(line_count)};
  std::u16string& text = split.box_text;

  std::vector<std::int32_t> breaks;  // positions of the carriage returns, from 1
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == kCarriageReturn) breaks.push_back(static_cast<std::int32_t>(i) + 1);

  // A break beyond the last line drops everything from it on, in the box too.
  if (breaks.size() >= line_count) {
    text = TextLeft(text, breaks[line_count - 1] - 1);
    breaks.resize(line_count - 1);
  }

  if (breaks.empty()) {
    split.lines[0] = text;
    return split;
  }
  split.lines[0] = TextLeft(text, breaks.front() - 1);
  for (std::size_t k = 1; k < breaks.size(); ++k)
    split.lines[k] = TextMid(text, breaks[k - 1] + 2, breaks[k] - breaks[k - 1] - 2);
  split.lines[breaks.size()] = TextRight(text, TextLength(text) - breaks.back() - 1);
  return split;
}

double WidthEstimate(const std::u16string& caption, const std::u16string& size_text) {
  const std::int64_t bytes = AnsiByteLength(caption);
  const double full_width_characters = static_cast<double>(bytes) / 2;
  const double points = LeadingNumber(size_text);
  return full_width_characters * (220 + 15 * (points - 10));
}

Verdict AddressVerdict(const std::u16string& typed, std::size_t line_count, const std::u16string& size_text) {
  AddressSplit split = SplitAddress(typed, line_count);
  Verdict verdict{
      .text = std::move(split.box_text), .captions = std::move(split.lines), .banded = std::vector<bool>(line_count)};
  // A line holding an invisible character would look or print otherwise than it reads: the
  // address shows none of its lines, and the lines at fault are banded.
  bool refused = false;
  for (std::size_t i = 0; i < line_count; ++i) {
    if (!FirstInvisibleCharacter(verdict.captions[i], LineBreaks::Refused)) continue;
    verdict.banded[i] = true;
    refused = true;
  }
  if (refused) {
    for (std::u16string& line : verdict.captions) line.clear();
    verdict.reason = Reason::InvisibleCharacter;
    // The first of them in the box, line breaks apart, is the one the operator is told of.
    verdict.hidden = FirstInvisibleCharacter(verdict.text, LineBreaks::Kept).value_or(0);
    return verdict;
  }
  for (std::size_t i = 0; i < line_count; ++i) {
    if (WidthEstimate(verdict.captions[i], size_text) <= kAddressLineLimit) continue;
    verdict.banded[i] = true;
    verdict.reason = Reason::LineTooWide;
  }
  return verdict;
}

Verdict OneLineVerdict(const std::u16string& typed, const std::u16string& size_text, double limit) {
  Verdict verdict{.text = typed, .captions = {u""}, .banded = {false}};
  // A name with an invisible character in it (a line break too) is not shown at all: it
  // could read as another name, or print reversed.
  if (const std::optional<char32_t> hidden = FirstInvisibleCharacter(typed, LineBreaks::Refused)) {
    verdict.reason = Reason::InvisibleCharacter;
    verdict.hidden = *hidden;
    verdict.banded[0] = true;
    return verdict;
  }
  verdict.captions[0] = typed;
  if (WidthEstimate(typed, size_text) > limit) {
    verdict.reason = Reason::TooWide;
    verdict.banded[0] = true;
  }
  return verdict;
}

}  // namespace hakobune
