#include "book/csv_writer.h"

#include <utility>

#include "base/cp932.h"
#include "base/text_rules.h"
#include "base/utf8.h"
#include "book/csv_columns.h"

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
  AddressLines lines;
  SplitAddress(entry.address, lines);
  std::vector<std::u16string> fields;
  for (BookColumn column : ExportColumns()) fields.push_back(FieldOf(CsvColumnOf(column), entry, lines));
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

// Appends one record at `line`, moving `line` past it; the position of the first character
// the encoding cannot hold when there is one, and then nothing is appended.
std::optional<std::size_t> WriteRecord(const std::vector<std::u16string>& fields, CsvEncoding encoding,
                                       std::string& bytes, std::size_t& line, std::u16string& text) {
  text.clear();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) text += u',';
    text += Quoted(fields[i]);
  }
  // A record of one empty field would be a blank line, which readers skip.
  if (text.empty()) text = u"\"\"";
  text += kLineBreak;
  if (encoding == CsvEncoding::Cp932) {
    const Cp932Encoding encoded = EncodeCp932(text);
    if (!encoded.ok()) return static_cast<std::size_t>(*encoded.bad - 1);
    bytes += encoded.bytes;
  } else {
    const Utf8Encoding encoded = EncodeUtf8(text);
    if (!encoded.ok()) return *encoded.bad;
    bytes += encoded.bytes;
  }
  line += LineBreaks(text);
  return std::nullopt;
}

// The field a position of a record's text falls in: the separators outside quotes before it.
std::size_t FieldAt(const std::u16string& text, std::size_t position) {
  std::size_t field = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < position; ++i) {
    if (text[i] == u'"') quoted = !quoted;
    if (text[i] == u',' && !quoted) ++field;
  }
  return field;
}

std::optional<Refusal> Write(const std::vector<std::vector<std::u16string>>& records, CsvEncoding encoding,
                             std::string& bytes) {
  if (encoding == CsvEncoding::Utf8WithBom) bytes = "\xEF\xBB\xBF";
  std::size_t line = 1;
  std::u16string text;
  for (std::size_t row = 0; row < records.size(); ++row) {
    const std::size_t starts = line;
    if (const std::optional<std::size_t> bad = WriteRecord(records[row], encoding, bytes, line, text)) {
      bytes.clear();
      return Refusal{starts, row, FieldAt(text, *bad), CharacterAt(text, *bad)};
    }
  }
  return std::nullopt;
}

std::vector<std::u16string> Header() {
  std::vector<std::u16string> header;
  for (BookColumn column : ExportColumns()) header.push_back(ColumnLabel(column));
  return header;
}

std::u16string CannotHold(const Refusal& refusal, CsvEncoding encoding) {
  return u"「" + refusal.character + u"」は" + EncodingName(encoding) + u"で書けません。";
}

BadRow RefusedEntry(const Refusal& refusal, const BookEntry& entry, CsvEncoding encoding) {
  // The row is named by its entry, as the book's list shows it, and the column by its
  // header: the file the line would have been in was never written.
  const std::u16string column = Header()[refusal.field];
  const std::u16string telephone = entry.telephone.empty() ? u"" : u"（" + entry.telephone + u"）";
  const std::u16string who = refusal.row > 0 ? u"「" + entry.name + u"」" + telephone + u"の" : u"";
  return BadRow{
      refusal.line, column,
      who + column + u"の" + CannotHold(refusal, encoding) + u"UTF-8 で書き出すか、その文字を直してください。"};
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

BookCsvWriter::BookCsvWriter(CsvEncoding encoding) : encoding_(encoding) {
  if (encoding == CsvEncoding::Utf8WithBom) bytes_ = "\xEF\xBB\xBF";
  std::u16string text;
  WriteRecord(Header(), encoding_, bytes_, line_, text);  // the labels are in both encodings
}

bool BookCsvWriter::Add(std::span<const BookEntry> entries) {
  if (refused_) return false;
  std::u16string text;
  for (const BookEntry& entry : entries) {
    ++rows_;
    const std::size_t starts = line_;
    if (const std::optional<std::size_t> bad = WriteRecord(FieldsOf(entry), encoding_, bytes_, line_, text)) {
      refused_ = RefusedEntry(Refusal{starts, rows_, FieldAt(text, *bad), CharacterAt(text, *bad)}, entry, encoding_);
      return false;
    }
  }
  return true;
}

std::string BookCsvWriter::TakeBytes() { return std::exchange(bytes_, {}); }

CsvWriting WriteBookCsv(std::span<const BookEntry> entries, CsvEncoding encoding) {
  BookCsvWriter writer(encoding);
  CsvWriting writing;
  if (writer.Add(entries))
    writing.bytes = writer.TakeBytes();
  else
    writing.refused = writer.refused();
  return writing;
}

}  // namespace hakobune
