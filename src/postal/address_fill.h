#pragma once
// What the postal code lookup does to an address box: the decisions behind filling the
// address on leaving a postal code box, the 〒→住所 button and the hint after a check.
// Address texts are model texts (lines separated by CR LF).
#include <string>
#include <vector>

#include "postal/postal_directory.h"

namespace hakobune {

inline constexpr char16_t kPostalMismatchHint[] = u"郵便番号と住所の市区町村が一致しません";

// 都道府県 + 市区町村 + 町域, the first line of an address.
std::u16string AddressLineOf(const PostalPlace& place);

// The first address lines that a code offers, each once: none for an unknown code, one,
// or several to choose from (one code shared by several towns).
std::vector<std::u16string> OfferedAddressLines(PostalDirectory& directory, const std::u16string& typed_code);

// On leaving the postal code box: what may fill the address box. Nothing when the box
// already holds text, which is never overwritten without the operator asking.
std::vector<std::u16string> AddressLinesOnLeaving(PostalDirectory& directory, const std::u16string& typed_code,
                                                  const std::u16string& address);

// The address with its first line replaced by `line`; the lines after it stay.
std::u16string WithFirstLine(const std::u16string& address, const std::u16string& line);

// Whether the address disagrees with a known postal code: it does not begin with the
// prefecture and city of any of the code's places (spaces and line breaks aside). An
// empty address or an unknown code gives no hint.
bool AddressDisagreesWithPostalCode(PostalDirectory& directory, const std::u16string& typed_code,
                                    const std::u16string& address);

}  // namespace hakobune
