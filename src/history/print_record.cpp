#include "history/print_record.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>

#include "base/text_rules.h"
#include "base/utf8.h"
#include "waybill/control_table.h"
#include "waybill/mark_captions.h"
#include "waybill/printer_entries.h"

namespace hakobune {

namespace {

std::u16string FromUtf8Lossless(const std::string& bytes) {
  Utf8Decoding decoded = DecodeUtf8(bytes);
  if (decoded.ok()) return decoded.text;
  // A name that is not UTF-8 is shown by its bytes one by one rather than dropped.
  return std::u16string(bytes.begin(), bytes.end());
}

class CaptionsByName {
 public:
  explicit CaptionsByName(const std::vector<NamedText>& captions) {
    for (const NamedText& caption : captions) texts_[caption.name] = caption.text;
  }
  const std::u16string& operator()(const std::string& name) const {
    static const std::u16string kNone;
    const auto found = texts_.find(name);
    return found == texts_.end() ? kNone : found->second;
  }
  std::u16string Joined(const std::string& name, std::size_t count, const std::u16string& between) const {
    std::u16string joined;
    for (std::size_t i = 0; i < count; ++i) {
      const std::u16string& part = (*this)(name + "[" + std::to_string(i) + "]");
      if (part.empty()) continue;
      if (!joined.empty()) joined += between;
      joined += part;
    }
    return joined;
  }

 private:
  std::map<std::string, std::u16string> texts_;
};

std::u16string Digits(std::int64_t value, int width) {
  std::u16string text = PlainNumberText(value);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), u'0');
  return text;
}

}  // namespace

PrintRecord RecordOf(WaybillForm& form, const PrintSource& source) {
  PrintRecord record;
  record.key = NewRecordKey();
  record.printed_at = LocalTimeNow();
  for (const Control& control : ControlsOf(form)) {
    if (control.kind == ControlKind::PreviewLabel)
      record.captions.push_back({control.object_name, std::get<Label*>(control.target)->caption});
    else if (control.size_box)
      record.sizes.push_back({control.object_name, std::get<TextBox*>(control.target)->text});
  }
  record.face = form.face_name;
  record.offset_twips = form.print_offset_twips;
  record.offset_down_twips = form.print_offset_down_twips;
  record.printer = PrinterEntryAt(form.printer_list.entries, form.chosen_printer).value_or(u"");
  record.user = LoginName();
  record.host = HostName();
  record.book_entry = source.book_entry;
  record.reprint_of = source.reprint_of;
  return record;
}

RecordSummary Summarise(const PrintRecord& record) {
  const CaptionsByName caption(record.captions);
  RecordSummary summary;
  summary.destination_postal_code = caption.Joined("preview.destination_postal_code", 7, u"");
  summary.destination_telephone = caption.Joined("preview.destination_telephone", 3, u"-");
  summary.destination_address = caption.Joined("preview.destination_address", 3, u"");
  summary.destination_name = caption("preview.destination_name");
  summary.sender_name = caption("preview.sender_name");
  const std::u16string month = TextTrim(caption("preview.delivery_date[0]"));
  const std::u16string day = TextTrim(caption("preview.delivery_date[1]"));
  if (!month.empty() || !day.empty()) summary.delivery_date = month + u"/" + day;
  summary.item_name = caption("preview.item_name");
  // The job prints only the first band marked.
  summary.time_band = kTimeBands.kNone;
  for (std::size_t i = 0; i < kTimeBands.kNone; ++i) {
    if (caption("preview.time_band_marks[" + std::to_string(i) + "]") == kTimeBandMark) {
      summary.time_band = i;
      break;
    }
  }
  summary.handling = MarkedOption(caption("preview.handling_mark"));
  summary.cool = MarkedOption(caption("preview.cool_mark"));
  return summary;
}

HistoryRow RowOf(const PrintRecord& record) {
  return HistoryRow{record.id,   record.key,  record.printed_at, record.outcome,        Summarise(record),
                    record.user, record.host, record.reprint_of, record.tracking_number};
}

namespace {
template <std::size_t N>
std::u16string WordOf(const OptionVocabulary<N>& vocabulary, std::size_t option) {
  if (option >= vocabulary.kNone) return {};
  return vocabulary.options[option];
}
}  // namespace

std::u16string TimeBandWord(const RecordSummary& summary) { return WordOf(kTimeBands, summary.time_band); }
std::u16string HandlingWord(const RecordSummary& summary) { return WordOf(kHandlingMarks, summary.handling); }
std::u16string CoolWord(const RecordSummary& summary) { return WordOf(kCoolMarks, summary.cool); }

void ShowRecord(WaybillForm& form, const PrintRecord& record) {
  const CaptionsByName caption(record.captions), size(record.sizes);
  for (const Control& control : ControlsOf(form)) {
    if (control.kind == ControlKind::PreviewLabel)
      std::get<Label*>(control.target)->caption = caption(control.object_name);
    else if (control.size_box)
      std::get<TextBox*>(control.target)->text = size(control.object_name);
  }
  form.face_name = record.face;
}

std::u16string EncodeNamedTexts(const std::vector<NamedText>& texts) {
  std::u16string encoded;
  const auto add = [&encoded](const std::u16string& text) {
    encoded += PlainNumberText(static_cast<std::int64_t>(text.size())) + u":" + text;
  };
  for (const NamedText& text : texts) {
    add(std::u16string(text.name.begin(), text.name.end()));
    add(text.text);
  }
  return encoded;
}

std::optional<std::vector<NamedText>> DecodeNamedTexts(const std::u16string& encoded) {
  std::vector<std::u16string> parts;
  for (std::size_t at = 0; at < encoded.size();) {
    std::size_t length = 0, digits = 0;
    while (at < encoded.size() && encoded[at] >= u'0' && encoded[at] <= u'9' && digits < 9) {
      length = length * 10 + static_cast<std::size_t>(encoded[at] - u'0');
      ++at;
      ++digits;
    }
    if (digits == 0 || at >= encoded.size() || encoded[at] != u':') return std::nullopt;
    ++at;
    if (encoded.size() - at < length) return std::nullopt;
    parts.push_back(encoded.substr(at, length));
    at += length;
  }
  if (parts.size() % 2 != 0) return std::nullopt;
  std::vector<NamedText> texts;
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    std::string name;
    for (char16_t c : parts[i]) {
      if (c > 0x7F) return std::nullopt;  // object names are ASCII
      name += static_cast<char>(c);
    }
    texts.push_back({std::move(name), std::move(parts[i + 1])});
  }
  return texts;
}

std::string NewRecordKey() {
  static thread_local std::mt19937_64 bits([] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }());
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(bits()),
                static_cast<unsigned long long>(bits()));
  return text;
}

std::u16string LocalTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return Digits(local.tm_year + 1900, 4) + u"-" + Digits(local.tm_mon + 1, 2) + u"-" + Digits(local.tm_mday, 2) + u" " +
         Digits(local.tm_hour, 2) + u":" + Digits(local.tm_min, 2) + u":" + Digits(local.tm_sec, 2);
}

std::u16string LoginName() {
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return FromUtf8Lossless(found->pw_name);
  return PlainNumberText(static_cast<std::int64_t>(geteuid()));
}

std::u16string HostName() {
  std::array<char, 256> name{};
  if (gethostname(name.data(), name.size() - 1) != 0) return {};
  return FromUtf8Lossless(name.data());
}

}  // namespace hakobune
