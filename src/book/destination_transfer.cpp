#include "book/destination_transfer.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/text_rules.h"
#include "waybill/option_groups.h"

namespace hakobune {

namespace {

template <std::size_t N>
void Choose(std::array<OptionButton, N>& group, int index, std::size_t none) {
  const std::size_t chosen = index >= 0 && static_cast<std::size_t>(index) < N ? static_cast<std::size_t>(index) : none;
  SelectOnly(group, group[chosen]);
}

template <std::size_t N>
int Chosen(const std::array<OptionButton, N>& group, std::size_t none) {
  for (std::size_t i = 0; i < N; ++i)
    if (group[i].value) return static_cast<int>(i);
  return static_cast<int>(none);
}

// The scratch form of CheckEntry never prints.
class NoPrinting : public PrintingService, public DefaultPrinterProfile {
 public:
  std::vector<PrinterInfo> Printers() override { return {}; }
  void EndDoc() override {}
  void SelectPrinter(int) override {}
  void SetDrawWidth(int) override {}
  void SetFaceName(const std::u16string&) override {}
  void SetFontSize(Fixed4) override {}
  Fixed4 FontSize() const override { return {}; }
  void PrintText(const std::u16string&, Position) override {}
  void DrawLine(Position, Position) override {}
  void SetDefaultPrinter(const std::u16string&, const std::u16string&, const std::u16string&) override {}
};

bool Marked(const TextBox& box) { return box.back_colour == colour::kErrorColor; }

using LabelledBox = std::pair<const TextBox*, const char16_t*>;

const LabelledBox* FirstMarkedBox(std::span<const LabelledBox> boxes) {
  for (const LabelledBox& box : boxes)
    if (Marked(*box.first)) return &box;
  return nullptr;
}

std::u16string FirstMarked(std::span<const LabelledBox> boxes) {
  const LabelledBox* marked = FirstMarkedBox(boxes);
  return marked ? marked->second : std::u16string();
}

// In the order the check visits them: a size box stops the check before any field.
auto DestinationBoxes(const WaybillForm& form) {
  return std::to_array<LabelledBox>({
      {&form.destination_sizes.postal_code, u"郵便番号のフォントサイズ"},
      {&form.destination_sizes.telephone, u"電話番号のフォントサイズ"},
      {&form.destination_sizes.address, u"住所のフォントサイズ"},
      {&form.destination_sizes.name, u"氏名のフォントサイズ"},
      {&form.destination_sizes.delivery_date, u"お届け予定日のフォントサイズ"},
      {&form.destination_sizes.item_name, u"品名のフォントサイズ"},
      {&form.destination.postal_code, u"郵便番号"},
      {&form.destination.telephone, u"電話番号"},
      {&form.destination.address, u"住所"},
      {&form.destination.name, u"氏名"},
      {&form.delivery_date, u"お届け予定日"},
      {&form.item_name, u"品名"},
  });
}

// "U+202E": how a character that does not show is named to the operator.
std::u16string CodePointName(char32_t c) {
  constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string hex;
  for (; c != 0 || hex.size() < 4; c >>= 4) hex.insert(hex.begin(), kDigits[c & 0xF]);
  return u"U+" + hex;
}

}  // namespace

void UseEntry(WaybillForm& form, const BookEntry& entry) {
  form.destination.postal_code.text = entry.postal_code;
  form.destination.telephone.text = entry.telephone;
  form.destination.address.text = entry.address;
  form.destination.name.text = entry.name;
  form.item_name.text = entry.item_name;
  Choose(form.handling, entry.handling, kHandlingNone);
  Choose(form.time_band, entry.time_band, kTimeBandNone);
  Choose(form.cool, entry.cool, kCoolNone);
  form.CheckDestination();
}

TakenDestination CheckEntry(const BookEntry& entry, const WaybillForm& sizes_from) {
  NoPrinting nothing;
  WaybillForm scratch(nothing, nothing, std::filesystem::path());
  scratch.MarkShown();
  scratch.destination_sizes = sizes_from.destination_sizes;
  UseEntry(scratch, entry);
  TakenDestination taken = TakeDestination(scratch);
  if (taken.entry) {
    taken.entry->id = entry.id;
    // Never printed, only shown and searched: a character nobody sees is dropped rather than
    // refused, so what is kept is what the operator sees and a search finds it.
    taken.entry->company = WithoutInvisibleCharacters(entry.company, LineBreaks::Refused);
    taken.entry->note = WithoutInvisibleCharacters(entry.note, LineBreaks::Kept);
  }
  return taken;
}

std::u16string FirstFailedField(const WaybillForm& form) { return FirstMarked(DestinationBoxes(form)); }

std::u16string FirstFailedSenderField(const WaybillForm& form) {
  const LabelledBox boxes[] = {
      {&form.sender_sizes.postal_code, u"ご依頼主の郵便番号のフォントサイズ"},
      {&form.sender_sizes.telephone, u"ご依頼主の電話番号のフォントサイズ"},
      {&form.sender_sizes.address, u"ご依頼主の住所のフォントサイズ"},
      {&form.sender_sizes.name, u"ご依頼主の氏名のフォントサイズ"},
      {&form.sender.postal_code, u"ご依頼主の郵便番号"},
      {&form.sender.telephone, u"ご依頼主の電話番号"},
      {&form.sender.address, u"ご依頼主の住所"},
      {&form.sender.name, u"ご依頼主の氏名"},
  };
  return FirstMarked(boxes);
}

TakenDestination TakeDestination(WaybillForm& form) {
  form.CheckDestination();
  TakenDestination taken;
  const auto boxes = DestinationBoxes(form);
  if (const LabelledBox* failed = FirstMarkedBox(boxes)) {
    const auto& [box, field] = *failed;
    taken.failed_field = field;
    // The operator cannot see such a character, so the message names it.
    const LineBreaks breaks = box == &form.destination.address ? LineBreaks::Kept : LineBreaks::Refused;
    if (const std::optional<char32_t> hidden = FirstInvisibleCharacter(box->text, breaks)) {
      taken.hidden_character = CodePointName(*hidden);
      taken.reason = taken.failed_field + u"に見えない文字（" + taken.hidden_character + u"）が入っています。" +
                     taken.failed_field + u"を打ち直してから保存してください。";
    } else {
      taken.reason = taken.failed_field + u"がチェックを通りません。赤い欄を直してから保存してください。";
    }
    return taken;
  }
  // The check lets an empty name through, but a book entry is found and told apart by it.
  if (form.destination.name.text.empty()) {
    taken.failed_field = u"氏名";
    taken.reason = u"氏名が空です。氏名のない宛先は保存できません。";
    return taken;
  }
  BookEntry entry;
  entry.postal_code = form.destination.postal_code.text;
  entry.telephone = form.destination.telephone.text;
  entry.address = form.destination.address.text;
  entry.name = form.destination.name.text;
  entry.item_name = form.item_name.text;
  entry.handling = Chosen(form.handling, kHandlingNone);
  entry.time_band = Chosen(form.time_band, kTimeBandNone);
  entry.cool = Chosen(form.cool, kCoolNone);
  taken.entry = std::move(entry);
  return taken;
}

}  // namespace hakobune
