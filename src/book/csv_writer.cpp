#include "book/csv_writer.h"

#include "book/csv_columns.h"
#include "text/cp932.h"
#include "text/text_rules.h"
#include "text/utf8.h"

namespace hakobune {

namespace {

// libcsv drops spaces and tabs around an unquoted field, so a field that has them is quoted.
// So is one that opens with U+FEFF: at the start of a UTF-8 file its bytes are those of a
// byte order mark, which the reader takes away.
bool NeedsQuotes(const std::u16string& field) {
  if (field.find_first_of(u",\"\r\n") != std::u16string::npos) return true;
  if (field.starts_with(u'\uFEFF')) return true;
  return !field.empty() &&
         (field.front() == u' ' || field.front() == u'\t' || field.back() == u' ' || field.back() == u'\t');
}

std::u16string Quoted(const std::u16string& field) {
  if (!NeedsQuotes(field)) return field;
  std::u16string quoted = u"\"";
  for (char16_t c : field) {
    if (c == u'"') quoted += u'"';
    quoted += c;
  }
  return quoted + u'"';
}

std::size_t LineBreaks(const std::u16string& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) ++count;
  return count;
}

// The character at a position, whole when it is a surrogate pair.
std::u16string CharacterAt(const std::u16string& text, std::size_t at) {
  return text.substr(at, CharacterUnits(text, at));
}

std::vector<std::u16string> FieldsOf(const BookEntry& entry) {
  std::vector<std::u16string> fields;
  std::u16string lines[3];
  std::size_t line = 0;
  for (std::size_t start = 0; start <= entry.address.size() && line < 3; ++line) {
    const std::size_t end = line == 2 ? std::u16string::npos : entry.address.find(kLineBreak, start);
    lines[line] = entry.address.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    if (end == std::u16string::npos) break;
    start = end + 2;
  }
  for (BookColumn column : ExportColumns()) {
    switch (column) {
      case BookColumn::Name:
        fields.push_back(entry.name);
        break;
      case BookColumn::Company:
        fields.push_back(entry.company);
        break;
      case BookColumn::PostalCode:
        fields.push_back(entry.postal_code);
        break;
      case BookColumn::Telephone:
        fields.push_back(entry.telephone);
        break;
      case BookColumn::Address:
        fields.push_back(entry.address);
        break;
      case BookColumn::Address1:
        fields.push_back(lines[0]);
        break;
      case BookColumn::Address2:
        fields.push_back(lines[1]);
        break;
      case BookColumn::Address3:
        fields.push_back(lines[2]);
        break;
      case BookColumn::ItemName:
        fields.push_back(entry.item_name);
        break;
      case BookColumn::Handling:
        fields.push_back(LabelOfOption(column, entry.handling));
        break;
      case BookColumn::TimeBand:
        fields.push_back(LabelOfOption(column, entry.time_band));
        break;
      case BookColumn::Cool:
        fields.push_back(LabelOfOption(column, entry.cool));
        break;
      case BookColumn::Note:
        fields.push_back(entry.note);
        break;
    }
  }
  for (std::u16string& field : fields) AddFormulaGuard(field);
  return fields;
}

// The first character that the encoding cannot hold: where it is, and what it is.
struct Refusal {
  std::size_t line = 0;  // the line its record starts on
  std::size_t row = 0;   // its record, from 0
  std::size_t field = 0;
  std::u16string character;
};

std::optional<Refusal> Write(const std::vector<std::vector<std::u16string>>& records, CsvEncoding encoding,
                             std::string& bytes) {
  if (encoding == CsvEncoding::Utf8WithBom) bytes = "\xEF\xBB\xBF";
  std::size_t line = 1;
  for (std::size_t row = 0; row < records.size(); ++row) {
    std::u16string text;
    for (std::size_t i = 0; i < records[row].size(); ++i) {
      if (i) text += u',';
      text += Quoted(records[row][i]);
    }
    // A record of one empty field would be a blank line, which readers skip.
    if (text.empty()) text = u"\"\"";
    text += kLineBreak;
    std::optional<std::size_t> bad;
    if (encoding == CsvEncoding::Cp932) {
      const Cp932Encoding encoded = EncodeCp932(text);
      if (encoded.ok())
        bytes += encoded.bytes;
      else
        bad = static_cast<std::size_t>(*encoded.bad - 1);
    } else {
      const Utf8Encoding encoded = EncodeUtf8(text);
      if (encoded.ok())
        bytes += encoded.bytes;
      else
        bad = *encoded.bad;
    }
    if (bad) {
      // The field the position falls in: the separators outside quotes before it.
      std::size_t field = 0;
      bool quoted = false;
      for (std::size_t i = 0; i < *bad; ++i) {
        if (text[i] == u'"') quoted = !quoted;
        if (text[i] == u',' && !quoted) ++field;
      }
      bytes.clear();
      return Refusal{line, row, field, CharacterAt(text, *bad)};
    }
    line += LineBreaks(text);
  }
  return std::nullopt;
}

std::u16string CannotHold(const Refusal& refusal, CsvEncoding encoding) {
  return u"「" + refusal.character + u"」は" + EncodingName(encoding) + u"で書けません。";
}

}  // namespace

CsvWriting WriteCsvRecords(const std::vector<std::vector<std::u16string>>& records, CsvEncoding encoding) {
  CsvWriting writing;
  if (const std::optional<Refusal> refusal = Write(records, encoding, writing.bytes)) {
    writing.refused = BadRow{refusal->line, PlainNumberText(static_cast<std::int64_t>(refusal->field + 1)) + u" 列目",
                             CannotHold(*refusal, encoding)};
  }
  return writing;
}

CsvWriting WriteBookCsv(std::span<const BookEntry> entries, CsvEncoding encoding) {
  std::vector<std::vector<std::u16string>> records;
  records.reserve(entries.size() + 1);
  std::vector<std::u16string>& header = records.emplace_back();
  for (BookColumn column : ExportColumns()) header.push_back(ColumnLabel(column));
  for (const BookEntry& entry : entries) records.push_back(FieldsOf(entry));
  CsvWriting writing;
  if (const std::optional<Refusal> refusal = Write(records, encoding, writing.bytes)) {
    // The row is named by its entry and the column by its header, as the operator sees them.
    const std::u16string& column = records.front()[refusal->field];
    const std::u16string who = refusal->row > 0 ? u"「" + entries[refusal->row - 1].name + u"」の" : u"";
    writing.refused = BadRow{
        refusal->line, column,
        who + column + u"の" + CannotHold(*refusal, encoding) + u"UTF-8 で書き出すか、その文字を直してください。"};
  }
  return writing;
}

}  // namespace hakobune
