#include "rules/field.h"

#include <array>
#include <cstddef>
#include <utility>

namespace hakobune {

namespace {

using enum Field;

constexpr std::array<std::pair<Field, std::u16string_view>, 20> kFieldNames = {{
    {DestinationPostalCodeSize, u"郵便番号のフォントサイズ"},
    {DestinationTelephoneSize, u"電話番号のフォントサイズ"},
    {DestinationAddressSize, u"住所のフォントサイズ"},
    {DestinationNameSize, u"氏名のフォントサイズ"},
    {DeliveryDateSize, u"お届け予定日のフォントサイズ"},
    {ItemNameSize, u"品名のフォントサイズ"},
    {DestinationPostalCode, u"郵便番号"},
    {DestinationTelephone, u"電話番号"},
    {DestinationAddress, u"住所"},
    {DestinationName, u"氏名"},
    {DeliveryDate, u"お届け予定日"},
    {ItemName, u"品名"},
    {SenderPostalCodeSize, u"ご依頼主の郵便番号のフォントサイズ"},
    {SenderTelephoneSize, u"ご依頼主の電話番号のフォントサイズ"},
    {SenderAddressSize, u"ご依頼主の住所のフォントサイズ"},
    {SenderNameSize, u"ご依頼主の氏名のフォントサイズ"},
    {SenderPostalCode, u"ご依頼主の郵便番号"},
    {SenderTelephone, u"ご依頼主の電話番号"},
    {SenderAddress, u"ご依頼主の住所"},
    {SenderName, u"ご依頼主の氏名"},
}};

// The table is indexed by the enumeration: a row out of place would name another field.
constexpr bool InEnumerationOrder() {
  for (std::size_t i = 0; i < kFieldNames.size(); ++i)
    if (static_cast<std::size_t>(kFieldNames[i].first) != i) return false;
  return static_cast<std::size_t>(SenderName) + 1 == kFieldNames.size();
}
static_assert(InEnumerationOrder());

constexpr std::array<Field, kFieldNames.size()> kAllFields = [] {
  std::array<Field, kFieldNames.size()> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = kFieldNames[i].first;
  return fields;
}();

}  // namespace

std::u16string_view FieldName(Field field) { return kFieldNames.at(static_cast<std::size_t>(field)).second; }

std::span<const Field> AllFields() { return kAllFields; }

}  // namespace hakobune
