// Character operations on UTF-16 texts; positions and counts are in 16-bit code units,
// counted from 1.
#include "base/text_rules.h"

namespace hakobune {

namespace {

void RequireCount(std::int64_t count) {
  if (count < 0) throw Failure(FailureCode::InvalidArgument, "invalid argument: negative count");
}

void RequireStart(std::int64_t start) {
  if (start < 1) throw Failure(FailureCode::InvalidArgument, "invalid argument: start below 1");
}

}  // namespace

// Strips U+0020 only; tabs and the full-width space U+3000 stay.
std::u16string TextTrim(const std::u16string& text) {
  const std::size_t first = text.find_first_not_of(u' ');
  // A text of spaces alone must leave here, since the length below needs a real first and last
  // position.
  if (first == std::u16string::npos) return {};
  const std::size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

std::int32_t TextLength(const std::u16string& text) { return static_cast<std::int32_t>(text.size()); }

std::u16string TextLeft(const std::u16string& text, std::int64_t count) {
  RequireCount(count);
  // RequireCount has ruled out negatives, so the cast keeps the value; a count past the end gives
  // the whole text.
  if (static_cast<std::uint64_t>(count) >= text.size()) return text;
  return text.substr(0, static_cast<std::size_t>(count));
}

std::u16string TextRight(const std::u16string& text, std::int64_t count) {
  RequireCount(count);
  if (static_cast<std::uint64_t>(count) >= text.size()) return text;
  // With 5 units and a count of 2, the copy begins at index 3.
  return text.substr(text.size() - static_cast<std::size_t>(count));
}

std::u16string TextMid(const std::u16string& text, std::int64_t start, std::int64_t count) {
  RequireStart(start);
  RequireCount(count);
  // Past the end is an empty result, not a failure; substr would throw std::out_of_range for a
  // start further out.
  if (static_cast<std::uint64_t>(start) > text.size()) return {};
  // substr cuts an overlong count: "abc" from 2 for 9 gives "bc".
  return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

std::int32_t TextFind(const std::u16string& text, const std::u16string& sought, std::int64_t start) {
  RequireStart(start);
  if (static_cast<std::uint64_t>(start) > text.size()) return 0;
  // An empty `sought` matches at once, so the result is `start` itself, except in the case above.
  const std::size_t found = text.find(sought, static_cast<std::size_t>(start - 1));
  return found == std::u16string::npos ? 0 : static_cast<std::int32_t>(found + 1);
}

}  // namespace hakobune
