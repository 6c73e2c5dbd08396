#include "waybill/field_rules.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/text_rules.h"

namespace hakobune {

namespace {

bool Contains(const std::u16string& text, char16_t wanted) { return text.find(wanted) != std::u16string::npos; }

void MarkFailed(TextBox& box) { box.back_colour = colour::kErrorColor; }

// Marks a malformed field and hands it the focus (which throws before the window shows).
void MarkAndFocus(WaybillForm& form, TextBox& box) {
  MarkFailed(box);
  form.SetFocus(box);
}

Outcome Refuse(WaybillForm& form, TextBox& box) {
  MarkAndFocus(form, box);
  return Outcome::Stop;
}

// The boxes of a postal code, a telephone part and the date print their characters one by
// one, so they take the ASCII digits 0 to 9 only. The general numeric rule would also pass
// spaces, a sign, a thousands comma and an exponent, and each would land in a box of its own.
bool IsDigits(const std::u16string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// A label shows one digit of the day or month: "0" in the tens place is dropped.
std::u16string WithoutLeadingZero(const std::u16string& two_characters) {
  if (TextLeft(two_characters, 1) == u"0") return TextRight(two_characters, 1);
  return two_characters;
}

// A numeric text whose value no double holds ("1e999") is far above 30 all the same.
bool WholeValueIsASize(const std::u16string& size_text) {
  const std::optional<double> whole_value = DoubleValue(size_text);
  return whole_value && *whole_value >= 10 && *whole_value <= 30;
}

}  // namespace

Outcome ApplySizeBoxRule(WaybillForm& form, TextBox& size_box) {
  size_box.back_colour = colour::kWindowBackground;
  // The size that the labels and the printer get is the value of the whole text, which
  // differs from its leading number when a thousands comma stands in it ("15,0" is 150):
  // both must lie within 10 to 30.
  if (IsNumericText(size_box.text)) {
    const double points = LeadingNumber(size_box.text);
    if (points >= 10 && points <= 30 && WholeValueIsASize(size_box.text)) return Outcome::GoOn;
  }
  size_box.text.clear();
  return Refuse(form, size_box);
}

void PrepareLabels(std::span<Label> labels, const TextBox& size_box) {
  const float points = TextToSingle(size_box.text);
  for (Label& label : labels) {
    label.font_size = points;
    label.caption.clear();
  }
}

Outcome ApplyPostalCodeRule(WaybillForm& form, TextBox& box, std::span<Label, 7> labels) {
  box.text = NarrowText(box.text);
  box.back_colour = colour::kWindowBackground;
  const std::u16string& code = box.text;
  if (Contains(code, u'+') || Contains(code, u'.')) return Refuse(form, box);

  const std::int32_t length = TextLength(code);
  if (code.empty()) return Outcome::GoOn;
  if (!Contains(code, u'-') && length == 7) {
    if (!IsDigits(code)) return Refuse(form, box);
    for (std::size_t i = 0; i < 7; ++i) labels[i].caption = TextMid(code, static_cast<std::int64_t>(i) + 1, 1);
    return Outcome::GoOn;
  }
  if (TextFind(code, u"-", 1) == 4 && length == 8) {
    if (!IsDigits(TextLeft(code, 3)) || !IsDigits(TextMid(code, 5, 4))) return Refuse(form, box);
    for (std::size_t i = 0; i < 3; ++i) labels[i].caption = TextMid(code, static_cast<std::int64_t>(i) + 1, 1);
    for (std::size_t i = 3; i < 7; ++i) labels[i].caption = TextMid(code, static_cast<std::int64_t>(i) + 2, 1);
    return Outcome::GoOn;
  }
  return Refuse(form, box);
}

Outcome ApplyTelephoneRule(WaybillForm& form, TextBox& box, std::span<Label, 3> labels, ShortTelephone short_number) {
  box.text = NarrowText(box.text);
  box.back_colour = colour::kWindowBackground;
  const std::u16string& number = box.text;
  if (Contains(number, u'+') || Contains(number, u'.')) return Refuse(form, box);

  const std::int32_t length = TextLength(number);
  if (length > 5) {
    if (std::count(number.begin(), number.end(), u'-') != 2) {
      // Not in three parts: shown as faulty, but the rest of the form is still laid out.
      MarkAndFocus(form, box);
      return Outcome::GoOn;
    }
    const std::int32_t first = TextFind(number, u"-", 1);
    const std::int32_t second = TextFind(number, u"-", first + 1);
    const std::u16string parts[3] = {
        TextLeft(number, first - 1),
        TextMid(number, first + 1, second - first - 1),
        TextRight(number, length - second),
    };
    for (const std::u16string& part : parts)
      if (!IsDigits(part)) return Refuse(form, box);
    for (std::size_t i = 0; i < 3; ++i) labels[i].caption = parts[i];
    return Outcome::GoOn;
  }
  if (length > 0) {
    MarkAndFocus(form, box);
    return short_number == ShortTelephone::Stop ? Outcome::Stop : Outcome::GoOn;
  }
  return Outcome::GoOn;
}

std::u16string NormaliseLineBreaks(const std::u16string& text) {
  std::u16string normalised;
  normalised.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == kCarriageReturn || c == kLineFeed) {
      normalised += kLineBreak;
      if (c == kCarriageReturn && i + 1 < text.size() && text[i + 1] == kLineFeed) ++i;
    } else {
      normalised += c;
    }
  }
  return normalised;
}

// Once every break is CR LF, each carriage return at position c starts a two-character
// break: the line before it ends at c - 1 and the next line starts at c + 2.
AddressSplit SplitAddress(const std::u16string& typed, std::size_t line_count) {
  AddressSplit split{NormaliseLineBreaks(typed), std::vector<std::u16string>(line_count)};
  std::u16string& text = split.box_text;

  std::vector<std::int32_t> breaks;  // positions of the carriage returns, from 1
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == kCarriageReturn) breaks.push_back(static_cast<std::int32_t>(i) + 1);

  // A break beyond the last line drops everything from it on, in the box too.
  if (breaks.size() >= line_count) {
    text = TextLeft(text, breaks[line_count - 1] - 1);
    breaks.resize(line_count - 1);
  }

  if (breaks.empty()) {
    split.lines[0] = text;
    return split;
  }
  split.lines[0] = TextLeft(text, breaks.front() - 1);
  for (std::size_t k = 1; k < breaks.size(); ++k)
    split.lines[k] = TextMid(text, breaks[k - 1] + 2, breaks[k] - breaks[k - 1] - 2);
  split.lines[breaks.size()] = TextRight(text, TextLength(text) - breaks.back() - 1);
  return split;
}

double WidthEstimate(const std::u16string& caption, const std::u16string& size_text) {
  const std::int64_t bytes = AnsiByteLength(caption);
  const double full_width_characters = TextToDouble(PlainNumberText(bytes)) / 2;
  const double points = LeadingNumber(size_text);
  return full_width_characters * (220 + 15 * (points - 10));
}

namespace {

// Makes a label plain again (transparent, normal back colour) before its width is tested.
void ClearWidthMark(Label& label) {
  label.back_style = BackStyle::Transparent;
  label.back_colour = colour::kWindowBackground;
}

// Marks the box and puts its label on an ErrorColor band.
void MarkWithBand(TextBox& box, Label& label) {
  MarkFailed(box);
  label.back_style = BackStyle::Opaque;
  label.back_colour = colour::kErrorColor;
}

// Marks the box and bands the label when it is wider than `limit`.
void ApplyWidthRule(TextBox& box, Label& label, const TextBox& size_box, double limit) {
  if (WidthEstimate(label.caption, size_box.text) <= limit) return;
  MarkWithBand(box, label);
}

}  // namespace

void CheckAddress(TextBox& box, std::span<Label> lines, const TextBox& size_box) {
  const float points = TextToSingle(size_box.text);
  for (Label& line : lines) line.font_size = points;
  AddressSplit split = SplitAddress(box.text, lines.size());
  box.text = std::move(split.box_text);
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i].caption = std::move(split.lines[i]);
  box.back_colour = colour::kWindowBackground;
  for (Label& line : lines) ClearWidthMark(line);
  // A line holding an invisible character would look or print otherwise than it reads: the
  // address shows none of its lines, and the lines at fault are banded.
  bool refused = false;
  for (Label& line : lines) {
    if (!FirstInvisibleCharacter(line.caption, LineBreaks::Refused)) continue;
    MarkWithBand(box, line);
    refused = true;
  }
  if (refused) {
    for (Label& line : lines) line.caption.clear();
    return;
  }
  for (Label& line : lines) ApplyWidthRule(box, line, size_box, kAddressLineLimit);
}

void CheckOneLineField(TextBox& box, Label& label, const TextBox& size_box, double limit) {
  label.font_size = TextToSingle(size_box.text);
  box.back_colour = colour::kWindowBackground;
  ClearWidthMark(label);
  // A name with an invisible character in it (a line break too) is not shown at all: it
  // could read as another name, or print reversed.
  if (FirstInvisibleCharacter(box.text, LineBreaks::Refused)) {
    label.caption.clear();
    MarkWithBand(box, label);
    return;
  }
  label.caption = box.text;
  ApplyWidthRule(box, label, size_box, limit);
}

Outcome ApplyDateRule(WaybillForm& form, TextBox& box, std::span<Label, 2> labels) {
  if (box.text.empty()) return Outcome::GoOn;
  box.text = TextLeft(NarrowText(box.text) + u"0000", 4);
  const std::u16string& date = box.text;
  if (!IsDigits(date)) return Refuse(form, box);  // a sign, a point or a comma too

  const std::u16string month = TextLeft(date, 2);
  const std::u16string day = TextMid(date, 3, 2);
  if (month == u"00" || day == u"00") return Refuse(form, box);
  const double month_number = LeadingNumber(month);
  if (month_number < 1 || month_number > 12) return Refuse(form, box);
  const double day_number = LeadingNumber(day);
  if (day_number < 1 || day_number > 31) return Refuse(form, box);

  labels[0].caption = WithoutLeadingZero(month);
  labels[1].caption = WithoutLeadingZero(day);
  return Outcome::GoOn;
}

}  // namespace hakobune
