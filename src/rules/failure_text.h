#pragma once
// What the operator is told of a field that failed its check, made from the field and the
// reason code in this one place.
#include <string>
#include <string_view>

#include "rules/verdict.h"

namespace hakobune {

// "U+202E": how a character that does not show is named to the operator.
std::u16string CodePointName(char32_t c);

// What is wrong with the field, as a list of refused rows says it:
// "郵便番号が正しくありません（7 桁の数字、123-4567 の形）。"
std::u16string WhatFailed(const FieldFailure& failure);

// One line of a list of entries that failed, with the character size the field was
// checked at where the fault depends on it:
// "氏名: 送り状の枠に収まりません（サイズ 18 では文字数が多すぎます）".
std::u16string FailureLine(const FieldFailure& failure, std::u16string_view size);

// Why a destination is not saved to the book, and what to do: the field is marked red on
// the window, or holds a character that must be typed again.
std::u16string MendBeforeSaving(const FieldFailure& failure);

// Why a batch printed nothing: a sender field marked red on the window.
std::u16string MendBeforeBatch(const FieldFailure& failure);

}  // namespace hakobune
