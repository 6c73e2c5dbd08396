#pragma once
// The field rules that the destination check and the sender check share: size box, postal
// code, telephone number, address, one-line fields and delivery date. Each is a pure
// function of the texts it is given and returns a Verdict.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rules/verdict.h"

namespace hakobune {

// What a non-empty telephone number of 5 characters or fewer does: the destination check
// stops on it, the sender check marks it and goes on.
enum class ShortTelephone { Stop, GoOn };

// Widest a text may print, in twips.
inline constexpr double kAddressLineLimit = 3572.0;
inline constexpr double kNameLimit = 3288.0;
inline constexpr double kItemNameLimit = 3685.0;

// A font size is accepted from 10 to 30 points; a failing size box is emptied.
Verdict SizeVerdict(const std::u16string& size_text);

// "1234567" or "123-4567", narrowed first; seven captions of one digit. Empty passes.
Verdict PostalCodeVerdict(const std::u16string& typed);

// "03-1234-5678" in three parts and three captions, narrowed first. Empty passes.
Verdict TelephoneVerdict(const std::u16string& typed, ShortTelephone short_number);

// Every line-break form (CR LF, a lone CR, a lone LF) as CR LF.
std::u16string NormaliseLineBreaks(std::u16string_view text);

// The address box cut to at most `line_count` lines, and its lines. Every line-break form
// separates two lines; the box text uses CR LF only.
struct AddressSplit {
  std::u16string box_text;
  std::vector<std::u16string> lines;
};
AddressSplit SplitAddress(const std::u16string& text, std::size_t line_count);

// Printed width in twips of `caption` at the size in `size_text`: half its code page 932
// byte count, times the character pitch of that size.
double WidthEstimate(const std::u16string& caption, const std::u16string& size_text);

// The address cut and split over `line_count` captions, each width-tested against the
// address limit at `size_text`. A line holding an invisible character bands that line and
// no line shows. It never moves the focus or ends the check.
Verdict AddressVerdict(const std::u16string& typed, std::size_t line_count, const std::u16string& size_text);

// A field laid out as typed on one label (a name, the item name), width-tested against
// `limit`. A text holding an invisible character or a line break bands the label, which
// shows nothing. It never moves the focus or ends the check.
Verdict OneLineVerdict(const std::u16string& typed, const std::u16string& size_text, double limit);

// The delivery date typed as MMDD, filled with zeros at the right; captions month and day
// without leading zeros. Empty passes as it is.
Verdict DateVerdict(const std::u16string& typed);

}  // namespace hakobune
