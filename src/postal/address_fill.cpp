/*
 * Turns a typed postal code into address lines and compares the address box with it. Both uses go
 * through PostalDirectory::Find, so an unreadable code, an unknown one and a table that failed to
 * load all look alike here: no places. Nothing here changes a box; the caller gets lines, a new
 * text or a verdict.
 */
#include "postal/address_fill.h"

#include <algorithm>

namespace hakobune {

namespace {

// What the operator may put between the parts of an address without changing it.
bool IsSpacing(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\r' || c == u'\n'; }

std::u16string WithoutSpacing(const std::u16string& text) {
  std::u16string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char16_t c) { return !IsSpacing(c); });
  return kept;
}

}  // namespace

std::u16string AddressLineOf(const PostalPlace& place) { return place.prefecture + place.city + place.town; }

std::vector<std::u16string> OfferedAddressLines(PostalDirectory& directory, const std::u16string& typed_code) {
  std::vector<std::u16string> lines;
  for (const PostalPlace& place : directory.Find(typed_code)) {
    std::u16string line = AddressLineOf(place);
    // Places with the same three names give one choice; the first keeps its position, so the
    // table's order survives.
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::u16string> AddressLinesOnLeaving(PostalDirectory& directory, const std::u16string& typed_code,
                                                  const std::u16string& address) {
  if (!address.empty()) return {};
  return OfferedAddressLines(directory, typed_code);
}

std::u16string WithFirstLine(const std::u16string& address, const std::u16string& line) {
  const std::size_t line_end = address.find_first_of(u"\r\n");
  if (line_end == std::u16string::npos) return line;
  // The break itself is kept with the rest: "A\r\nB" with line "X" gives "X\r\nB".
  return line + address.substr(line_end);
}

bool AddressDisagreesWithPostalCode(PostalDirectory& directory, const std::u16string& typed_code,
                                    const std::u16string& address) {
  const std::u16string written = WithoutSpacing(address);
  if (written.empty()) return false;
  const std::vector<PostalPlace> places = directory.Find(typed_code);
  if (places.empty()) return false;
  // One matching place is enough. The town is left out of the comparison, so another town in the
  // same city still agrees.
  return std::none_of(places.begin(), places.end(), [&written](const PostalPlace& place) {
    return written.starts_with(place.prefecture + place.city);
  });
}

}  // namespace hakobune
