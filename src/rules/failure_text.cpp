#include "rules/failure_text.h"

namespace hakobune {

namespace {

std::u16string NameOf(const FieldFailure& failure) { return std::u16string(FieldName(failure.field)); }

std::u16string HiddenCharacter(const FieldFailure& failure) {
  return NameOf(failure) + u"に見えない文字（" + CodePointName(failure.hidden) + u"）が入っています。";
}

}  // namespace

std::u16string CodePointName(char32_t c) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string hex;
  for (; c != 0 || hex.size() < 4; c >>= 4) hex.insert(hex.begin(), kDigits[c & 0xF]);
  return u"U+" + hex;
}

std::u16string WhatFailed(const FieldFailure& failure) {
  const std::u16string field = NameOf(failure);
  switch (failure.reason) {
    case Reason::InvisibleCharacter:
      return HiddenCharacter(failure);
    case Reason::NotAPostalCode:
      return field + u"が正しくありません（7 桁の数字、123-4567 の形）。";
    case Reason::NotATelephoneNumber:
    case Reason::ShortTelephoneNumber:
      return field + u"が正しくありません（数字とハイフンで、送り状の枠に収まる長さ）。";
    case Reason::LineTooWide:
      return field + u"が送り状の枠に収まりません（1 行の文字数か行数が多すぎます）。";
    case Reason::TooWide:
      return field + u"が送り状の枠に収まりません（文字数が多すぎます）。";
    case Reason::NoName:
      return field + u"が空です。";
    case Reason::None:
    case Reason::NotASize:
    case Reason::NotADate:
      break;
  }
  return field + u"がチェックを通りません。";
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
