#include "waybill/waybill_layout.h"

#include <array>
#include <cstddef>

#include "rules/field_rules.h"

namespace hakobune {

namespace {

// The seven postal-code boxes, destination and sender alike, each one digit wide.
std::vector<WaybillItem> PostalCodeItems(const std::array<Label, 7>& boxes, FormDistance y, FormDistance height) {
  static constexpr std::array<double, 7> kBoxMm = {27.5, 35.1, 42.8, 53.0, 60.7, 68.3, 75.9};
  std::vector<WaybillItem> items;
  for (std::size_t i = 0; i < boxes.size(); ++i) items.push_back({&boxes[i], Mm(kBoxMm[i]), y, Mm(7), height});
  return items;
}

// The three parts of a telephone number, between the form's brackets.
std::vector<WaybillItem> TelephoneItems(const std::array<Label, 3>& parts, FormDistance y, FormDistance height) {
  return {{&parts[0], Mm(30), y, Mm(18), height},
          {&parts[1], Mm(50), y, Mm(18), height},
          {&parts[2], Mm(70), y, Mm(18), height}};
}

std::vector<WaybillItem> TimeBandItems(const std::array<Label, 6>& bands) {
  static constexpr std::array<double, 6> kBandTwips = {556, 1000, 1500, 1944, 2389, 2889};
  std::vector<WaybillItem> items;
  for (std::size_t i = 0; i < bands.size(); ++i)
    items.push_back({&bands[i], Tw(9300), Tw(50 + kBandTwips[i]), Tw(520), Tw(444)});
  return items;
}

}  // namespace

// The boxes' widths where a text fills a line are the widths the checks allow it.
std::vector<WaybillGroup> WaybillGroups(const WaybillForm& form) {
  using enum GroupRule;
  const FormDistance line = Tw(kAddressLineLimit);
  const FormDistance name = Tw(kNameLimit);
  return {
      {&form.destination_sizes.postal_code, Plain,
       PostalCodeItems(form.preview.destination_postal_code, Mm(8.5), Mm(10.5))},
      {&form.destination_sizes.telephone, Plain, TelephoneItems(form.preview.destination_telephone, Mm(19), Mm(10.5))},
      {&form.destination_sizes.address,
       Plain,
       {{&form.preview.destination_address[0], Mm(20), Mm(29.5), line, Mm(8.5)},
        {&form.preview.destination_address[1], Mm(20), Mm(38), line, Mm(8.5)},
        {&form.preview.destination_address[2], Mm(20), Mm(46.5), line, Mm(8.5)}}},
      {&form.destination_sizes.name, RightAlignedName, {{&form.preview.destination_name, Mm(20), Mm(55), name, Mm(9)}}},
      {&form.sender_sizes.postal_code, Plain, PostalCodeItems(form.preview.sender_postal_code, Mm(64), Mm(8))},
      {&form.sender_sizes.telephone, Plain, TelephoneItems(form.preview.sender_telephone, Mm(72), Mm(8.5))},
      {&form.sender_sizes.address,
       Plain,
       {{&form.preview.sender_address[0], Mm(20), Mm(80.5), line, Mm(8.4)},
        {&form.preview.sender_address[1], Mm(20), Mm(88.9), line, Mm(8.4)}}},
      {&form.sender_sizes.name, RightAlignedName, {{&form.preview.sender_name, Mm(20), Mm(97.3), name, Mm(9)}}},
      {&form.destination_sizes.delivery_date,
       OneDigitMovesRight,
       {{&form.preview.delivery_date[0], Tw(7333), Tw(1222), Tw(889), Tw(445)},
        {&form.preview.delivery_date[1], Tw(8222), Tw(1222), Tw(889), Tw(445)}}},
      {nullptr, Plain, {{&form.preview.handling_mark, Tw(5278), Tw(1667), Tw(1300), Tw(555)}}},
      {&form.destination_sizes.item_name,
       Plain,
       {{&form.preview.item_name, Mm(95), Tw(2222), Tw(kItemNameLimit), Tw(1267)}}},
      {nullptr, FirstCircleOnly, TimeBandItems(form.preview.time_band_marks)},
      {nullptr, Plain, {{&form.preview.cool_mark, Tw(8728), Tw(3489), Tw(1300), Tw(444)}}},
  };
}

}  // namespace hakobune
