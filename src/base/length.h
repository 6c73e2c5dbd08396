#pragma once
// Lengths on the printed page. A length is held in twips (1/1440 inch), the unit the
// waybill's positions were measured in; millimetres and a printer's device units are
// converted here and nowhere else, from the exact inch.
#include <compare>

namespace hakobune {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kTwipsPerMillimetre = kTwipsPerInch / kMillimetresPerInch;
inline constexpr double kPointsPerInch = 72.0;  // the unit of font sizes and of PDF pages

class Length {
 public:
  constexpr Length() = default;
  static constexpr Length Twips(double twips) { return Length(twips); }
  static constexpr Length Millimetres(double millimetres) { return Length(millimetres * kTwipsPerMillimetre); }

  constexpr double twips() const { return twips_; }
  constexpr double millimetres() const { return twips_ / kTwipsPerMillimetre; }
  // Units of a device that has `units_per_inch` of them to the inch.
  constexpr double DeviceUnits(double units_per_inch) const { return twips_ * (units_per_inch / kTwipsPerInch); }

  // A printer holds a position to single precision; a caller that measures further steps
  // from a position the printer is handed measures them from this.
  constexpr Length AsPrinterHoldsIt() const { return Length(static_cast<float>(twips_)); }

  friend constexpr Length operator+(Length a, Length b) { return Length(a.twips_ + b.twips_); }
  friend constexpr Length operator-(Length a, Length b) { return Length(a.twips_ - b.twips_); }
  friend constexpr Length operator*(Length a, double factor) { return Length(a.twips_ * factor); }
  friend constexpr Length operator*(double factor, Length a) { return Length(factor * a.twips_); }
  friend constexpr double operator/(Length a, Length b) { return a.twips_ / b.twips_; }
  constexpr Length& operator+=(Length other) { return *this = *this + other; }
  friend constexpr bool operator==(Length, Length) = default;
  friend constexpr auto operator<=>(Length, Length) = default;

 private:
  constexpr explicit Length(double twips) : twips_(twips) {}
  double twips_ = 0.0;
};

// A point on the page: across from the left edge of the printable area, down from its top.
struct Position {
  Length x;
  Length y;
  friend constexpr bool operator==(const Position&, const Position&) = default;
};

}  // namespace hakobune
