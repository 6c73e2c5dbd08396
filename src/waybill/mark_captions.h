#pragma once
// The captions of the two circle marks (handling and cool) over the picture and on the
// form: the spaces put the circle over the first or the second word printed on the form
// (ワレモノ or なまもの, 冷凍 or 冷蔵). A time band's mark is the circle alone.
#include <cstddef>
#include <string>

namespace hakobune {

inline constexpr char16_t kFirstWordMark[] = u" ○      　";
inline constexpr char16_t kSecondWordMark[] = u"  　　○   ";
inline constexpr char16_t kTimeBandMark[] = u"○";

// Which button of a three-button group (the last one なし) a mark's caption stands for.
inline std::size_t MarkedOption(const std::u16string& caption) {
  if (caption == kFirstWordMark) return 0;
  if (caption == kSecondWordMark) return 1;
  return 2;
}

}  // namespace hakobune
