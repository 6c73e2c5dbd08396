#pragma once
// The reading of a name (フリガナ): how the operator finds and orders 山田 by ヤマダ. It is
// kept in full-width katakana whatever it was typed or imported in, and never printed.
#include <string>

#include "book/book_entry.h"

namespace hakobune {

// `text` as a reading: hiragana as katakana, half-width katakana (with their separate
// voiced marks) as full-width, line breaks and invisible characters dropped, spaces at the
// ends trimmed. Kanji and letters stay: a reading typed half converted still says what the
// operator meant, and dropping it would lose it.
std::u16string KatakanaReading(const std::u16string& text);

// Whether `text` is kana alone (hiragana, katakana of either width, the long-vowel mark):
// what an input method shows of a name before it is converted is its reading.
bool IsKanaText(const std::u16string& text);

// The text by which names sort in 五十音 order: by the reading, or by the name itself where
// the entry has none. Voiced and small kana sort with their plain letters first (ガク before
// カワ), then the plain one before the voiced (カク before ガク); a long-vowel mark sorts as the
// vowel it lengthens (コーヒー as コオヒイ). Names in letters and digits come before kana, names
// in kanji without a reading after them. Compared character by character, as the book's
// storage compares text.
std::u16string NameOrderKey(const BookEntry& entry);

}  // namespace hakobune
