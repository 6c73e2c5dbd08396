#include "book/csv_reader.h"

#include <csv.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>

#include "text/cp932.h"
#include "text/text_rules.h"
#include "text/utf8.h"

namespace hakobune {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// A UTF-8 file with one damaged byte is still a UTF-8 file: when this many characters of
// several bytes have read as UTF-8 before the bad byte, the damage is reported as such
// rather than the file being read as code page 932, where it would turn into other text.
constexpr std::size_t kUtf8Evidence = 4;

std::u16string Line(std::size_t line) { return PlainNumberText(static_cast<std::int64_t>(line)) + u" 行目"; }

std::u16string TooLarge() {
  return u"CSV ファイルが大きすぎます（" + PlainNumberText(static_cast<std::int64_t>(kMostCsvBytes >> 20)) +
         u" MB まで）。ファイルを分けてください。";
}

std::u16string FileNameText(const std::filesystem::path& file) {
  try {
    return file.filename().u16string();
  } catch (const std::exception&) {  // a name that is not UTF-8
    return u"（名前を表示できません）";
  }
}

// The physical line of a position: LF, CR LF and a lone CR each end a line.
template <typename Text>
std::size_t LineOf(const Text& text, std::size_t position) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < position && i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
  }
  return line;
}

// libcsv grows a field's buffer without limit; refusing to grow it beyond the limit makes
// it stop with an error instead of copying ever larger buffers.
void* BoundedRealloc(void* block, std::size_t size) {
  return size > kMostCsvFieldBytes + 1024 ? nullptr : std::realloc(block, size);
}

class Parser {
 public:
  Parser() {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
      throw Failure(FailureCode::InternalError, "the CSV parser could not start");
    csv_set_realloc_func(&parser_, BoundedRealloc);
  }
  ~Parser() { csv_free(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  std::vector<CsvRecord> Parse(std::string_view utf8) {
    std::size_t line = 0;
    for (std::size_t start = 0; start < utf8.size();) {
      const std::size_t end = LineEnd(utf8, start);
      ++line;
      const std::string_view chunk = utf8.substr(start, end - start);
      if (!row_begun_ && BeginsRow(chunk)) {
        row_begun_ = true;
        row_line_ = line;
      }
      if (csv_parse(&parser_, chunk.data(), chunk.size(), &Parser::OnField, &Parser::OnRecord, this) != chunk.size())
        Refuse(line);
      if (!too_much_.empty()) throw CsvFailure(Line(line) + too_much_);
      start = end;
    }
    if (csv_fini(&parser_, &Parser::OnField, &Parser::OnRecord, this) != 0) {
      throw CsvFailure(Line(row_line_) + u"で始まる引用符（\"）が閉じられないまま、ファイルが終わっています。");
    }
    if (!too_much_.empty()) throw CsvFailure(Line(line) + too_much_);
    return std::move(records_);
  }

 private:
  static std::size_t LineEnd(std::string_view text, std::size_t start) {
    const std::size_t at = text.find_first_of("\r\n", start);
    if (at == std::string_view::npos) return text.size();
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
    return at + 1;
  }

  // libcsv ignores a line of spaces and tabs, so such a line begins no record.
  static bool BeginsRow(std::string_view chunk) {
    return std::any_of(chunk.begin(), chunk.end(),
                       [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
  }

  [[noreturn]] void Refuse(std::size_t line) {
    if (csv_error(&parser_) == CSV_ENOMEM)
      throw CsvFailure(Line(row_line_) + u"で始まる行に長すぎる欄があります（" +
                       PlainNumberText(static_cast<std::int64_t>(kMostCsvFieldBytes >> 10)) +
                       u" KB まで）。引用符（\"）の閉じ忘れがないか確かめてください。");
    throw CsvFailure(Line(line) +
                     u"の引用符（\"）の使い方が CSV の決まりに合いません。引用符で囲んだ欄の中の \" は \"\" "
                     u"と二つ重ねます。");
  }

  static void OnField(void* bytes, std::size_t size, void* self) {
    auto& parser = *static_cast<Parser*>(self);
    if (parser.fields_.size() >= kMostCsvFields) {
      parser.too_much_ =
          u"の欄が多すぎます（" + PlainNumberText(static_cast<std::int64_t>(kMostCsvFields)) + u" 列まで）。";
      return;
    }
    // Every byte was checked to be UTF-8 before parsing, and libcsv splits only at ASCII.
    parser.fields_.push_back(size == 0 ? std::u16string()
                                       : DecodeUtf8(std::string_view(static_cast<const char*>(bytes), size)).text);
  }

  static void OnRecord(int, void* self) {
    auto& parser = *static_cast<Parser*>(self);
    parser.row_begun_ = false;
    if (parser.records_.size() >= kMostCsvRecords) {
      parser.too_much_ = u"までで行が多すぎます（" + PlainNumberText(static_cast<std::int64_t>(kMostCsvRecords)) +
                         u" 行まで）。ファイルを分けてください。";
      return;
    }
    parser.records_.push_back({parser.row_line_, std::move(parser.fields_)});
    parser.fields_.clear();
  }

  csv_parser parser_{};
  std::vector<CsvRecord> records_;
  std::vector<std::u16string> fields_;
  bool row_begun_ = false;
  std::size_t row_line_ = 1;
  std::u16string too_much_;
};

// The bytes as UTF-8, whatever the file's encoding, with the encoding it was read in.
std::string AsUtf8(std::string_view bytes, CsvEncoding& encoding) {
  if (bytes.starts_with(kUtf8Bom)) {
    encoding = CsvEncoding::Utf8WithBom;
    bytes.remove_prefix(kUtf8Bom.size());
    const Utf8Decoding decoded = DecodeUtf8(bytes);
    if (!decoded.ok())
      throw CsvFailure(Line(LineOf(bytes, *decoded.bad)) +
                       u"に UTF-8 として読めないバイトがあります。"
                       u"ファイルが壊れていないか確かめてください。");
    return std::string(bytes);
  }
  const Utf8Decoding decoded = DecodeUtf8(bytes);
  if (decoded.ok()) {
    encoding = decoded.multibyte > 0 ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
    return std::string(bytes);
  }
  if (decoded.multibyte >= kUtf8Evidence)
    throw CsvFailure(Line(LineOf(bytes, *decoded.bad)) +
                     u"に UTF-8 として読めないバイトがあります。その前までは UTF-8 として読めたので、"
                     u"ファイルが壊れていないか確かめてください。");
  encoding = CsvEncoding::Cp932;
  const std::u16string text = DecodeCp932(std::string(bytes));
  const std::size_t bad = text.find(u'\uFFFD');  // code page 932 has no U+FFFD of its own
  if (bad != std::u16string::npos)
    throw CsvFailure(Line(LineOf(text, bad)) +
                     u"にシフトJIS（コード ページ 932）としても UTF-8 としても読めないバイトがあります。"
                     u"ファイルの文字コードを確かめてください。");
  return EncodeUtf8(text).bytes;  // decoded from code page 932, it holds no lone surrogate
}

}  // namespace

CsvDocument ReadCsv(std::string_view bytes) {
  if (bytes.size() > kMostCsvBytes) throw CsvFailure(TooLarge());
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    throw CsvFailure(
        u"UTF-16 の CSV ファイルは読めません。Excel では「CSV（コンマ区切り）」か「CSV UTF-8（コンマ区切り）」で"
        u"保存してください。");
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos)
    throw CsvFailure(Line(LineOf(bytes, nul)) +
                     u"に NUL 文字（0x00）があります。テキストの CSV ファイルではないか、壊れています。");
  CsvDocument document;
  const std::string utf8 = AsUtf8(bytes, document.encoding);
  document.records = Parser().Parse(utf8);
  return document;
}

CsvDocument ReadCsvFile(const std::filesystem::path& file) {
  // The size is asked before anything is read, so a huge file costs no memory.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw CsvFailure(u"CSV ファイル " + FileNameText(file) + u" を開けません。");
  if (size > kMostCsvBytes) throw CsvFailure(TooLarge());
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw CsvFailure(u"CSV ファイル " + FileNameText(file) + u" を読めません。");
  return ReadCsv(bytes);
}

std::u16string EncodingName(CsvEncoding encoding) {
  switch (encoding) {
    case CsvEncoding::Utf8:
      return u"UTF-8";
    case CsvEncoding::Utf8WithBom:
      return u"UTF-8（BOM 付き）";
    case CsvEncoding::Cp932:
    default:
      return u"シフトJIS（コード ページ 932）";
  }
}

}  // namespace hakobune
