#pragma once
// The fields that the destination check and the sender check look at, each with the name
// the operator reads in a message: one table, so a message, the batch's list and the CSV
// import's reasons all name a field the same way.
#include <span>
#include <string_view>

namespace hakobune {

enum class Field {
  // The destination's size boxes, in the order the check reads them.
  DestinationPostalCodeSize,
  DestinationTelephoneSize,
  DestinationAddressSize,
  DestinationNameSize,
  DeliveryDateSize,
  ItemNameSize,
  // The destination's fields, in the order the check visits them.
  DestinationPostalCode,
  DestinationTelephone,
  DestinationAddress,
  DestinationName,
  DeliveryDate,
  ItemName,
  // The sender's size boxes and fields.
  SenderPostalCodeSize,
  SenderTelephoneSize,
  SenderAddressSize,
  SenderNameSize,
  SenderPostalCode,
  SenderTelephone,
  SenderAddress,
  SenderName,
};

// "郵便番号", "ご依頼主の氏名のフォントサイズ", …
std::u16string_view FieldName(Field field);

// Every field, in the order of the enumeration.
std::span<const Field> AllFields();

}  // namespace hakobune
