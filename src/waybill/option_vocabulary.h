#pragma once
// The words of the waybill's three option groups: each group's caption and its buttons'
// captions in the window's order, the なし button last. The window, the book's entry
// dialog and the book's CSV files all use these words, so a button, a dialog choice and a
// CSV cell that mean the same option read the same.
#include <array>
#include <cstddef>

namespace hakobune {

inline constexpr char16_t kNoneOption[] = u"なし";

template <std::size_t N>
struct OptionVocabulary {
  const char16_t* caption;
  std::array<const char16_t*, N> options;

  static constexpr std::size_t kCount = N;
  static constexpr std::size_t kNone = N - 1;  // the なし button
};

inline constexpr OptionVocabulary<7> kTimeBands{
    u"お届け時間帯", {u"午前中", u"12-14", u"14-16", u"16-18", u"18-20", u"20-21", kNoneOption}};
inline constexpr OptionVocabulary<3> kHandlingMarks{u"ワレモノ・なまもの", {u"ワレモノ", u"なまもの", kNoneOption}};
inline constexpr OptionVocabulary<3> kCoolMarks{u"クール", {u"冷凍", u"冷蔵", kNoneOption}};

// An option a group has no button for (from a book or a file) stands for the group's なし.
constexpr std::size_t KnownOption(int option, std::size_t none) {
  return option >= 0 && static_cast<std::size_t>(option) <= none ? static_cast<std::size_t>(option) : none;
}

}  // namespace hakobune
