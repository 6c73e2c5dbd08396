#include "book/csv_reader.h"

#include <csv.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>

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

// The pieces the encoding is checked in: decoding the file whole would hold it twice over.
constexpr std::size_t kPieceBytes = 1u << 20;

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

bool IsCp932Lead(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Where a piece of the bytes that starts at `start` may end: after about a megabyte, never
// inside a character nor between the CR and the LF of one line end.
std::size_t PieceEnd(std::string_view bytes, std::size_t start, bool utf8) {
  std::size_t end = start;
  if (utf8) {
    end = std::min(bytes.size(), start + kPieceBytes);
    for (int back = 0; back < 3 && end < bytes.size() && IsUtf8Continuation(bytes[end]); ++back) --end;
  } else {
    while (end < bytes.size() && end - start < kPieceBytes) end += IsCp932Lead(bytes[end]) ? 2 : 1;
    end = std::min(end, bytes.size());
  }
  if (end < bytes.size() && bytes[end - 1] == '\r' && bytes[end] == '\n') ++end;
  return end;
}

// The work of one reading, told to whoever watches it; each pass over the bytes is a part.
class Steps {
 public:
  Steps(const CsvProgress& progress, std::size_t total) : progress_(progress), total_(total) {}
  // `done` bytes of the current pass; throws CsvCancelled when the watcher says stop.
  void Report(std::size_t done) const {
    if (progress_ && !progress_(std::min(base_ + done, total_), total_)) throw CsvCancelled();
  }
  void NextPass(std::size_t pass_bytes) { base_ += pass_bytes; }

 private:
  const CsvProgress& progress_;
  std::size_t total_;
  std::size_t base_ = 0;
};

struct Utf8Check {
  std::optional<std::size_t> bad;  // the offset of the first byte that is not UTF-8
  std::size_t multibyte = 0;       // characters of several bytes before it
};

Utf8Check CheckUtf8(std::string_view bytes, const Steps& steps) {
  Utf8Check check;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = PieceEnd(bytes, start, true);
    const Utf8Decoding piece = DecodeUtf8(bytes.substr(start, end - start));
    check.multibyte += piece.multibyte;
    if (!piece.ok()) {
      check.bad = start + *piece.bad;
      return check;
    }
    steps.Report(end);
    start = end;
  }
  return check;
}

// The line of the first bytes that are not code page 932 text, if any are.
std::optional<std::size_t> LineNotCp932(std::string_view bytes, const Steps& steps) {
  std::size_t line = 1;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = PieceEnd(bytes, start, false);
    const std::string_view piece = bytes.substr(start, end - start);
    const std::u16string text = DecodeCp932(std::string(piece));
    const std::size_t bad = text.find(u'\uFFFD');  // code page 932 has no U+FFFD of its own
    if (bad != std::u16string::npos) return line + LineOf(text, bad) - 1;
    line += LineOf(piece, piece.size()) - 1;
    steps.Report(end);
    start = end;
  }
  return std::nullopt;
}

// The encoding every byte was found to be text in; `bytes` loses its byte order mark.
CsvEncoding CheckEncoding(std::string_view& bytes, const Steps& steps) {
  if (bytes.starts_with(kUtf8Bom)) {
    bytes.remove_prefix(kUtf8Bom.size());
    const Utf8Check check = CheckUtf8(bytes, steps);
    if (check.bad)
      throw CsvFailure(Line(LineOf(bytes, *check.bad)) +
                       u"に UTF-8 として読めないバイトがあります。"
                       u"ファイルが壊れていないか確かめてください。");
    return CsvEncoding::Utf8WithBom;
  }
  const Utf8Check check = CheckUtf8(bytes, steps);
  if (!check.bad) return check.multibyte > 0 ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
  if (check.multibyte >= kUtf8Evidence)
    throw CsvFailure(Line(LineOf(bytes, *check.bad)) +
                     u"に UTF-8 として読めないバイトがあります。その前までは UTF-8 として読めたので、"
                     u"ファイルが壊れていないか確かめてください。");
  if (const std::optional<std::size_t> line = LineNotCp932(bytes, steps))
    throw CsvFailure(Line(*line) +
                     u"にシフトJIS（コード ページ 932）としても UTF-8 としても読めないバイトがあります。"
                     u"ファイルの文字コードを確かめてください。");
  return CsvEncoding::Cp932;
}

// libcsv grows a field's buffer without limit; refusing to grow it beyond the limit makes
// it stop with an error instead of copying ever larger buffers.
void* BoundedRealloc(void* block, std::size_t size) {
  return size > kMostCsvFieldBytes + 1024 ? nullptr : std::realloc(block, size);
}

// A field's text; its bytes were checked to be text in the encoding before they were parsed.
std::u16string Decoded(std::string_view bytes, CsvEncoding encoding) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::u16string(bytes.begin(), bytes.end());  // ASCII is the same in both encodings
  if (encoding == CsvEncoding::Cp932) return DecodeCp932(std::string(bytes));
  return DecodeUtf8(bytes).text;
}

}  // namespace

// Parses the checked bytes into a document. libcsv splits only at ASCII, which is never part
// of a character of several bytes in UTF-8 nor in code page 932 (whose second bytes start at
// 0x40, after the comma, the quote, the space and the line ends), so the file's own bytes
// are parsed and kept as they are.
class CsvDocumentBuilder {
 public:
  explicit CsvDocumentBuilder(CsvDocument& document) : document_(document) {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
      throw Failure(FailureCode::InternalError, "the CSV parser could not start");
    csv_set_realloc_func(&parser_, BoundedRealloc);
  }
  ~CsvDocumentBuilder() { csv_free(&parser_); }
  CsvDocumentBuilder(const CsvDocumentBuilder&) = delete;
  CsvDocumentBuilder& operator=(const CsvDocumentBuilder&) = delete;

  void Parse(std::string_view text, CsvEncoding encoding, const Steps& steps) {
    document_.encoding_ = encoding;
    Reserve(text);
    std::size_t line = 0;
    std::size_t reported = 0;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = LineEnd(text, start);
      ++line;
      const std::string_view chunk = text.substr(start, end - start);
      if (!row_begun_ && BeginsRow(chunk)) {
        row_begun_ = true;
        row_line_ = line;
      }
      if (csv_parse(&parser_, chunk.data(), chunk.size(), &CsvDocumentBuilder::OnField, &CsvDocumentBuilder::OnRecord,
                    this) != chunk.size())
        Refuse(line);
      if (!too_much_.empty()) throw CsvFailure(Line(line) + too_much_);
      start = end;
      if (start - reported >= kPieceBytes) steps.Report(reported = start);
    }
    if (csv_fini(&parser_, &CsvDocumentBuilder::OnField, &CsvDocumentBuilder::OnRecord, this) != 0) {
      throw CsvFailure(Line(row_line_) + u"で始まる引用符（\"）が閉じられないまま、ファイルが終わっています。");
    }
    if (!too_much_.empty()) throw CsvFailure(Line(line) + too_much_);
    steps.Report(text.size());
  }

 private:
  // What the file can hold at most, asked for once: the fields' bytes are never more than
  // the file's, a field ends at a comma or a line end, and growing by doubling would for a
  // moment hold half as much again.
  void Reserve(std::string_view text) {
    std::size_t separators = 0, line_ends = 0;
    for (char c : text) {
      separators += c == ',';
      line_ends += c == '\n' || c == '\r';
    }
    document_.bytes_.reserve(text.size());
    document_.field_ends_.reserve(std::min(separators + line_ends + 1, kMostCsvFieldsInFile));
    document_.records_.reserve(std::min(line_ends + 1, kMostCsvRecords));
  }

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
    auto& builder = *static_cast<CsvDocumentBuilder*>(self);
    if (!builder.too_much_.empty()) return;
    std::vector<std::uint32_t>& ends = builder.document_.field_ends_;
    if (ends.size() - builder.record_first_ >= kMostCsvFields) {
      builder.too_much_ =
          u"の欄が多すぎます（" + PlainNumberText(static_cast<std::int64_t>(kMostCsvFields)) + u" 列まで）。";
      return;
    }
    if (ends.size() >= kMostCsvFieldsInFile) {
      builder.too_much_ = u"までで欄が多すぎます（ファイル全体で " +
                          PlainNumberText(static_cast<std::int64_t>(kMostCsvFieldsInFile / 10000)) +
                          u" 万欄まで）。ファイルを分けてください。";
      return;
    }
    builder.document_.bytes_.append(static_cast<const char*>(bytes), size);
    ends.push_back(static_cast<std::uint32_t>(builder.document_.bytes_.size()));
  }

  static void OnRecord(int, void* self) {
    auto& builder = *static_cast<CsvDocumentBuilder*>(self);
    builder.row_begun_ = false;
    if (!builder.too_much_.empty()) return;
    std::vector<CsvDocument::Start>& records = builder.document_.records_;
    if (records.size() >= kMostCsvRecords) {
      builder.too_much_ = u"までで行が多すぎます（" + PlainNumberText(static_cast<std::int64_t>(kMostCsvRecords)) +
                          u" 行まで）。ファイルを分けてください。";
      return;
    }
    records.push_back({static_cast<std::uint32_t>(builder.row_line_), builder.record_first_});
    builder.record_first_ = static_cast<std::uint32_t>(builder.document_.field_ends_.size());
  }

  CsvDocument& document_;
  csv_parser parser_{};
  std::uint32_t record_first_ = 0;
  bool row_begun_ = false;
  std::size_t row_line_ = 1;
  std::u16string too_much_;
};

namespace {

CsvDocument Read(std::string_view bytes, Steps& steps) {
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
  const std::size_t size = bytes.size();
  const CsvEncoding encoding = CheckEncoding(bytes, steps);
  steps.NextPass(size);
  CsvDocumentBuilder(document).Parse(bytes, encoding, steps);
  return document;
}

// What tells that a file changed: a file still being written grows, and one rewritten in
// place gets a new modification time.
struct FileState {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  friend bool operator==(const FileState&, const FileState&) = default;
};

std::optional<FileState> StateOf(const std::filesystem::path& file) {
  std::error_code error;
  FileState state;
  state.size = std::filesystem::file_size(file, error);
  if (!error) state.written = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return state;
}

}  // namespace

CsvRecord CsvDocument::Record(std::size_t index) const {
  const Start start = records_.at(index);
  const std::size_t end = index + 1 < records_.size() ? records_[index + 1].field : field_ends_.size();
  CsvRecord record{start.line, {}};
  record.fields.reserve(end - start.field);
  for (std::size_t field = start.field; field < end; ++field) {
    const std::size_t from = field == 0 ? 0 : field_ends_[field - 1];
    record.fields.push_back(Decoded(std::string_view(bytes_).substr(from, field_ends_[field] - from), encoding_));
  }
  return record;
}

std::vector<CsvRecord> CsvDocument::Records() const {
  std::vector<CsvRecord> records;
  records.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) records.push_back(Record(i));
  return records;
}

CsvDocument ReadCsv(std::string_view bytes, const CsvProgress& progress) {
  Steps steps(progress, 2 * bytes.size());
  return Read(bytes, steps);
}

CsvDocument ReadCsvFile(const std::filesystem::path& file, const CsvProgress& progress) {
  // The size is asked before anything is read, so a huge file costs no memory.
  const std::optional<FileState> before = StateOf(file);
  if (!before) throw CsvFailure(u"CSV ファイル " + FileNameText(file) + u" を開けません。");
  if (before->size > kMostCsvBytes) throw CsvFailure(TooLarge());
  const auto size = static_cast<std::size_t>(before->size);
  Steps steps(progress, 3 * size);
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CsvFailure(u"CSV ファイル " + FileNameText(file) + u" を開けません。");
    bytes.reserve(size);
    // To the end, whatever the size was: one byte past the limit is enough to refuse it.
    while (bytes.size() <= kMostCsvBytes) {
      const std::size_t had = bytes.size();
      bytes.resize(had + std::min(kPieceBytes, kMostCsvBytes + 1 - had));
      in.read(bytes.data() + had, static_cast<std::streamsize>(bytes.size() - had));
      bytes.resize(had + static_cast<std::size_t>(in.gcount()));
      if (in.bad()) throw CsvFailure(u"CSV ファイル " + FileNameText(file) + u" を読めません。");
      if (bytes.size() == had) break;
      steps.Report(bytes.size());
    }
  }
  if (StateOf(file) != before || bytes.size() != size)
    throw CsvFailure(u"読み込み中にファイルが変わりました（" + FileNameText(file) +
                     u"）。保存し終わってから、もう一度インポートしてください。");
  steps.NextPass(size);
  return Read(bytes, steps);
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
