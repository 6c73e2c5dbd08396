// The text and number rules on any text: none of them may crash, and they must agree with
// one another. IsNumericText decides for all three TextToNumber kinds; LeadingNumber reads
// a numeric text without commas as TextToDouble does; narrowing never shortens a text nor
// makes it longer in bytes; code page 932 texts read back as they were written.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "base/cp932.h"
#include "base/text_rules.h"
#include "fuzz_support.h"
#include "fuzz_text.h"

namespace hakobune::fuzz {
namespace {

// The failure code an action raised, or nothing when it succeeded. Anything but a Failure
// escapes, and libFuzzer reports it as a crash.
template <typename Action>
std::optional<FailureCode> FailureOf(Action&& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.code();
  }
  return std::nullopt;
}

bool IsMismatch(const std::optional<FailureCode>& code) { return code == FailureCode::NotANumber; }
bool IsOverflow(const std::optional<FailureCode>& code) { return code == FailureCode::Overflow; }

void CheckNumberRules(const std::u16string& text) {
  const bool numeric = IsNumericText(text);

  double as_double = 0;
  float as_single = 0;
  const auto double_failure = FailureOf([&] { as_double = TextToDouble(text); });
  const auto single_failure = FailureOf([&] { as_single = TextToSingle(text); });
  const std::optional<Fixed4> as_fixed = Fixed4Value(text);
  // A numeric text has a fixed-point value unless it is too large for one, as for a double.
  if (!numeric) FUZZ_REQUIRE(!as_fixed);
  if (as_fixed) FUZZ_REQUIRE(!double_failure);
  for (const auto& failure : {double_failure, single_failure}) {
    FUZZ_REQUIRE(numeric == !IsMismatch(failure));
    FUZZ_REQUIRE(!failure || IsMismatch(failure) || IsOverflow(failure));
  }
  // A number too large for a double is too large for a single too.
  if (IsOverflow(double_failure)) FUZZ_REQUIRE(IsOverflow(single_failure));

  const double leading = LeadingNumber(text);
  FUZZ_REQUIRE(!std::isnan(leading));
  if (const auto failure = FailureOf([&] { NearestInteger(leading); })) {
    FUZZ_REQUIRE(IsOverflow(failure));
  } else {
    FUZZ_REQUIRE(std::fabs(NearestInteger(leading) - leading) <= 0.5);
  }

  if (!double_failure) {
    FUZZ_REQUIRE(std::isfinite(as_double));
    FUZZ_REQUIRE(IsNumericText(PlainNumberText(as_double)));
    if (text.find(u',') == std::u16string::npos) FUZZ_REQUIRE(leading == as_double);
  }
  if (!single_failure) {
    FUZZ_REQUIRE(std::isfinite(as_single));
    const std::u16string written = SignedNumberText(as_single);
    FUZZ_REQUIRE(IsNumericText(written));
    const float read_back = TextToSingle(written);
    FUZZ_REQUIRE(std::fabs(read_back - as_single) <= std::fabs(as_single) * 1e-6f);
  }
  if (as_fixed) FUZZ_REQUIRE(Fixed4Value(PlainNumberText(*as_fixed)) == as_fixed);
}

void CheckWidthRules(const std::u16string& text) {
  const std::int32_t length = TextLength(text);
  const std::int32_t bytes = AnsiByteLength(text);
  FUZZ_REQUIRE(bytes >= length && bytes <= 2 * length);

  const std::u16string narrow = NarrowText(text);
  FUZZ_REQUIRE(narrow.size() >= text.size());
  FUZZ_REQUIRE(NarrowText(narrow) == narrow);
  FUZZ_REQUIRE(AnsiByteLength(narrow) <= bytes);

  const Cp932Encoding encoding = EncodeCp932(text);
  if (encoding.ok()) {
    FUZZ_REQUIRE(DecodeCp932(encoding.bytes) == text);
    FUZZ_REQUIRE(static_cast<std::int32_t>(encoding.bytes.size()) == bytes);
  } else {
    // The position named is the first character that is not held.
    const std::int32_t bad = *encoding.bad;
    FUZZ_REQUIRE(bad >= 1 && bad <= length);
    FUZZ_REQUIRE(encoding.bytes.empty());
    FUZZ_REQUIRE(EncodeCp932(TextLeft(text, bad - 1)).ok());
    FUZZ_REQUIRE(!EncodeCp932(TextMid(text, bad, 1)).ok());
  }
}

void CheckDecoding(const std::string& bytes) {
  const std::u16string text = DecodeCp932(bytes);
  FUZZ_REQUIRE(text.size() <= bytes.size());
  const Cp932Encoding encoding = EncodeCp932(text);
  if (encoding.ok()) FUZZ_REQUIRE(DecodeCp932(encoding.bytes) == text);
}

void CheckCharacterOperations(const std::u16string& text, const std::u16string& sought, std::int64_t start,
                              std::int64_t count) {
  const std::u16string trimmed = TextTrim(text);
  FUZZ_REQUIRE(trimmed.empty() || (trimmed.front() != u' ' && trimmed.back() != u' '));
  FUZZ_REQUIRE(text.find(trimmed) != std::u16string::npos);

  const std::size_t size = text.size();
  std::u16string left, right, mid;
  const auto left_failure = FailureOf([&] { left = TextLeft(text, count); });
  const auto right_failure = FailureOf([&] { right = TextRight(text, count); });
  const auto mid_failure = FailureOf([&] { mid = TextMid(text, start, count); });
  std::int32_t found = 0;
  const auto find_failure = FailureOf([&] { found = TextFind(text, sought, start); });

  const bool bad_count = count < 0;
  const bool bad_start = start < 1;
  FUZZ_REQUIRE(left_failure.has_value() == bad_count);
  FUZZ_REQUIRE(right_failure.has_value() == bad_count);
  FUZZ_REQUIRE(mid_failure.has_value() == (bad_count || bad_start));
  FUZZ_REQUIRE(find_failure.has_value() == bad_start);
  for (const auto& failure : {left_failure, right_failure, mid_failure, find_failure})
    FUZZ_REQUIRE(!failure || failure == FailureCode::InvalidArgument);

  if (!bad_count) {
    const std::size_t kept = std::min(size, static_cast<std::size_t>(count));
    FUZZ_REQUIRE(left == text.substr(0, kept));
    FUZZ_REQUIRE(right == text.substr(size - kept));
    // The text is its left part and the rest from the next position.
    FUZZ_REQUIRE(left + TextMid(text, static_cast<std::int64_t>(kept) + 1, static_cast<std::int64_t>(size)) == text);
  }
  if (!bad_count && !bad_start) {
    const std::size_t from = std::min(size, static_cast<std::size_t>(start - 1));
    FUZZ_REQUIRE(mid == text.substr(from, static_cast<std::size_t>(count)));
  }
  if (!bad_start) {
    FUZZ_REQUIRE(found >= 0 && static_cast<std::size_t>(found) <= size);
    if (found > 0) {
      FUZZ_REQUIRE(found >= start);
      FUZZ_REQUIRE(text.compare(static_cast<std::size_t>(found - 1), sought.size(), sought) == 0);
    } else if (static_cast<std::uint64_t>(start) <= size) {
      FUZZ_REQUIRE(text.find(sought, static_cast<std::size_t>(start - 1)) == std::u16string::npos);
    }
  }
}

}  // namespace
}  // namespace hakobune::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hakobune::fuzz;
  FuzzedDataProvider input(data, size);
  const std::int64_t start = input.ConsumeIntegralInRange<std::int64_t>(-2, 64);
  const std::int64_t count = input.ConsumeIntegralInRange<std::int64_t>(-2, 64);
  const std::u16string sought = DecodeFuzzText(input.ConsumeRandomLengthString(8));
  const std::string rest = input.ConsumeRemainingBytesAsString();
  const std::u16string text = DecodeFuzzText(rest);

  CheckNumberRules(text);
  CheckWidthRules(text);
  CheckDecoding(rest);
  CheckCharacterOperations(text, sought, start, count);
  return 0;
}
