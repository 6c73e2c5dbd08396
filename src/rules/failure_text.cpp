#include "rules/failure_text.h"

namespace hakobune {

namespace {

std::u16string NameOf(const FieldFailure& failure) { return std::u16string(FieldName(failure.field)); }

std::u16string HiddenCharacter(const FieldFailure& failure) {
  return NameOf(failure) + u"に見えない文字（" + CodePointName(failure.hidden) + u"）が入っています。";
}

// What is wrong, after the field's name; the character size the field was checked at, when
// given, is named where the fault depends on it.
std::u16string Trouble(const FieldFailure& failure, std::u16string_view size) {
  const std::u16string at_size = size.empty() ? u"" : u"サイズ " + std::u16string(size) + u" では";
  switch (failure.reason) {
    case Reason::InvisibleCharacter:
      return u"見えない文字（" + CodePointName(failure.hidden) + u"）が入っています";
    case Reason::NotAPostalCode:
      return u"正しくありません（7 桁の数字、123-4567 の形）";
    case Reason::NotATelephoneNumber:
    case Reason::ShortTelephoneNumber:
      return u"正しくありません（数字とハイフンで、送り状の枠に収まる長さ）";
    case Reason::LineTooWide:
      return u"送り状の枠に収まりません（" + at_size + u"1 行の文字数か行数が多すぎます）";
    case Reason::TooWide:
      return u"送り状の枠に収まりません（" + at_size + u"文字数が多すぎます）";
    case Reason::NoName:
      return u"空です";
    case Reason::None:
    case Reason::NotASize:
    case Reason::NotADate:
      break;
  }
  return u"チェックを通りません";
}

}  // namespace

std::u16string CodePointName(char32_t c) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string hex;
  for (; c != 0 || hex.size() < 4; c >>= 4) hex.insert(hex.begin(), kDigits[c & 0xF]);
  return u"U+" + hex;
}

std::u16string WhatFailed(const FieldFailure& failure) {
  if (failure.reason == Reason::InvisibleCharacter) return HiddenCharacter(failure);
  return NameOf(failure) + u"が" + Trouble(failure, {}) + u"。";
}

std::u16string FailureLine(const FieldFailure& failure, std::u16string_view size) {
  return NameOf(failure) + u": " + Trouble(failure, size);
}

std::u16string MendBeforeSaving(const FieldFailure& failure) {
  const std::u16string field = NameOf(failure);
  switch (failure.reason) {
    case Reason::InvisibleCharacter:
      return HiddenCharacter(failure) + field + u"を打ち直してから保存してください。";
    case Reason::NoName:
      return field + u"が空です。" + field + u"のない宛先は保存できません。";
    default:
      return field + u"がチェックを通りません。赤い欄を直してから保存してください。";
  }
}

std::u16string MendBeforeBatch(const FieldFailure& failure) {
  return NameOf(failure) + u"がチェックを通りません。赤い欄を直してから一括印刷してください。何も印刷していません。";
}

}  // namespace hakobune
