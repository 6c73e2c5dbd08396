/*
 * Builds the waybill as a list of groups, each tying a text box, or none, to a rule and to labels
 * with their positions across and down. The helpers build the rows and columns that repeat or
 * follow a list of positions. Items hold the addresses of the form's own labels, so the form must
 * stay in place for as long as the groups are used.
 */
#include "print/waybill_layout.h"

#include <array>
#include <cstddef>

namespace hakobune {

namespace {

// The seven postal-code boxes, destination and sender alike.
std::vector<WaybillItem> PostalCodeItems(const std::array<Label, 7>& boxes, FormDistance y) {
  // The boxes stand 7.6 or 7.7 apart, but 10.2 between the third and the fourth, so no single step
  // gives these positions.
  static constexpr std::array<double, 7> kBoxMm = {27.5, 35.1, 42.8, 53.0, 60.7, 68.3, 75.9};
  std::vector<WaybillItem> items;
  for (std::size_t i = 0; i < boxes.size(); ++i) items.push_back({&boxes[i], Mm(kBoxMm[i]), y});
  return items;
}

// The three parts of a telephone number, between the form's brackets.
std::vector<WaybillItem> TelephoneItems(const std::array<Label, 3>& parts, FormDistance y) {
  return {{&parts[0], Mm(30), y}, {&parts[1], Mm(50), y}, {&parts[2], Mm(70), y}};
}

// Taken by reference, as the items point into this array; a copy would leave them dangling.
std::vector<WaybillItem> TimeBandItems(const std::array<Label, 6>& bands) {
  static constexpr std::array<double, 6> kBandTwips = {556, 1000, 1500, 1944, 2389, 2889};
  std::vector<WaybillItem> items;
  // All bands share one column; only the height changes, from 50 + 556 = 606 to 50 + 2889 = 2939.
  for (std::size_t i = 0; i < bands.size(); ++i) items.push_back({&bands[i], Tw(9300), Tw(50 + kBandTwips[i])});
  return items;
}

}  // namespace

std::vector<WaybillGroup> WaybillGroups(const Form1& form) {
  using enum GroupRule;
  // A rule is only recorded here: the positions listed are the same whichever rule a group
  // carries.
  return {
      {&form.Text8[0], Plain, PostalCodeItems(form.Label2, Mm(8.5))},
      {&form.Text8[1], Plain, TelephoneItems(form.Label3, Mm(19))},
      {&form.Text8[2], Plain,
       {{&form.Label4[0], Mm(20), Mm(29.5)}, {&form.Label4[1], Mm(20), Mm(38)}, {&form.Label4[2], Mm(20), Mm(46.5)}}},
      {&form.Text8[3], RightAlignedName, {{&form.Label5, Mm(20), Mm(55)}}},
      {&form.Text9[0], Plain, PostalCodeItems(form.Label6, Mm(64))},
      {&form.Text9[1], Plain, TelephoneItems(form.Label7, Mm(72))},
      {&form.Text9[2], Plain, {{&form.Label8[0], Mm(20), Mm(80.5)}, {&form.Label8[1], Mm(20), Mm(88.9)}}},
      {&form.Text9[3], RightAlignedName, {{&form.Label9, Mm(20), Mm(97.3)}}},
      {&form.Text8[4], OneDigitMovesRight, {{&form.Label12[0], Tw(7333), Tw(1222)}, {&form.Label12[1], Tw(8222), Tw(1222)}}},
      {nullptr, Plain, {{&form.Label13, Tw(5278), Tw(1667)}}},
      {&form.Text8[5], Plain, {{&form.Label14, Mm(95), Tw(2222)}}},
      {nullptr, FirstCircleOnly, TimeBandItems(form.Label15)},
      {nullptr, Plain, {{&form.Label19, Tw(8728), Tw(3489)}}},
  };
}

}  // namespace hakobune
