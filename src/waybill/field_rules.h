#pragma once
// The field rules that the destination check and the sender check share: size box, postal
// code, telephone number, address split, width and delivery date. Each rule reads and
// writes the controls it is handed.
//
// A rule that finds a field malformed marks the input box with ErrorColor and gives it the
// focus. Focusing throws a Failure (InvalidArgument) while the window is not yet shown; the
// rules let it propagate, so at start-up the check ends at the first field it focuses.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "waybill/waybill_form.h"

namespace hakobune {

// Whether the check goes on with its next step or ends at once.
enum class Outcome { GoOn, Stop };

// What a non-empty telephone number of 5 characters or fewer does: the destination check
// stops on it, the sender check marks it and goes on.
enum class ShortTelephone { Stop, GoOn };

// Widest a text may print, in twips.
inline constexpr double kAddressLineLimit = 3572.0;
inline constexpr double kNameLimit = 3288.0;
inline constexpr double kItemNameLimit = 3685.0;

// A font size is accepted from 10 to 30 points; a failing size box is emptied.
Outcome ApplySizeBoxRule(WaybillForm& form, TextBox& size_box);

// Gives each label the size box's size and an empty caption, ready for a rule to fill.
void PrepareLabels(std::span<Label> labels, const TextBox& size_box);

// "1234567" or "123-4567", narrowed first; one character per label. Empty goes on.
Outcome ApplyPostalCodeRule(WaybillForm& form, TextBox& box, std::span<Label, 7> labels);

// "03-1234-5678" in three parts, narrowed first. Empty goes on.
Outcome ApplyTelephoneRule(WaybillForm& form, TextBox& box, std::span<Label, 3> labels, ShortTelephone short_number);

// The address box cut to at most lines.size() lines and its lines. Every line-break form
// (CR LF, a lone CR, a lone LF) separates two lines; the box text uses CR LF only.
struct AddressSplit {
  std::u16string box_text;
  std::vector<std::u16string> lines;
};
std::u16string NormaliseLineBreaks(const std::u16string& text);
AddressSplit SplitAddress(const std::u16string& text, std::size_t line_count);

// Printed width in twips of `caption` at the size in `size_text`: half its code page 932
// byte count, times the character pitch of that size.
double WidthEstimate(const std::u16string& caption, const std::u16string& size_text);

// The address step: the lines get the size box's size, the box is cut and split over them,
// then each line is width-tested against the address limit. A line holding an invisible
// character (IsInvisibleCharacter) marks the box and bands that line, and no line shows.
// It never ends the check or moves the focus.
void CheckAddress(TextBox& box, std::span<Label> lines, const TextBox& size_box);

// A field laid out as typed on one label (a name, the item name): size, caption, then the
// width test against `limit`. A text holding an invisible character or a line break marks
// the box and bands the label, which shows nothing. It never ends the check or moves the
// focus.
void CheckOneLineField(TextBox& box, Label& label, const TextBox& size_box, double limit);

// The delivery date typed as MMDD, filled with zeros at the right; labels without leading
// zeros. Empty goes on.
Outcome ApplyDateRule(WaybillForm& form, TextBox& box, std::span<Label, 2> labels);

}  // namespace hakobune
