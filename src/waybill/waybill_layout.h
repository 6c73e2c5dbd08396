#pragma once
// Where each preview label is printed on the carrier's form: 13 groups in printing order,
// each with the size box that gives its font size and its items' positions.
#include <vector>

#include "waybill/waybill_form.h"

namespace hakobune {

// A distance on the form, measured in millimetres or in twips.
struct FormDistance {
  enum class Unit { Millimetres, Twips };
  Unit unit;
  double amount;
};

constexpr FormDistance Mm(double amount) { return {FormDistance::Unit::Millimetres, amount}; }
constexpr FormDistance Tw(double amount) { return {FormDistance::Unit::Twips, amount}; }

// One printed item: a preview label and where its first character goes, measured from
// the x origin (the print offset) and from the y origin; and the box of the form that the
// item fills, from that same corner, which the plain-paper test print outlines.
struct WaybillItem {
  const Label* label;
  FormDistance x;
  FormDistance y;
  FormDistance box_width;
  FormDistance box_height;
};

enum class GroupRule {
  Plain,
  // The estimated end of the name stands 3288 twips right of the item's x.
  RightAlignedName,
  // A caption of one half-width character moves right by half the pitch, to where the
  // second digit of a two-digit month or day stands.
  OneDigitMovesRight,
  // Only the first item whose caption is "○" is printed.
  FirstCircleOnly,
};

struct WaybillGroup {
  // The size box that gives the group's font size; nullptr for the marks, which are
  // printed at a fixed 15 points and take no baseline shift.
  const TextBox* size_box;
  GroupRule rule;
  std::vector<WaybillItem> items;
};

std::vector<WaybillGroup> WaybillGroups(const WaybillForm& form);

}  // namespace hakobune
