#include "book/csv_reader.h"

#include <csv.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>

#include "base/cp932.h"
#include "base/file_name_text.h"
#include "base/text_rules.h"
#include "base/utf8.h"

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

// What a message says in place of a file name that is not UTF-8.
constexpr char16_t kUnshowableName[] = u"（名前を表示できません）";

// The physical line of a position: LF, CR LF and a lone CR each end a line.
template <typename Text>
std::size_t LineOf(const Text& text, std::size_t position) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < position && i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
  }
  return line;
}

// The pieces a file is read in: a megabyte at a time, whatever the file's size.
constexpr std::size_t kPieceBytes = 1u << 20;

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

bool IsCp932Lead(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// What a piece must not cut: a character of the encoding being checked, and (always) the CR
// and the LF of one line end, which would otherwise count as two lines.
enum class Cut { Utf8, Cp932, LineEnds };

// How much of `bytes` can be handled now; the rest waits for the bytes after it.
std::size_t WholePart(std::string_view bytes, Cut cut) {
  std::size_t end = bytes.size();
  if (cut == Cut::Utf8) {
    std::size_t start = end;
    while (start > 0 && end - start < 3 && IsUtf8Continuation(bytes[start - 1])) --start;
    if (start > 0) {
      const auto lead = static_cast<unsigned char>(bytes[start - 1]);
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (end - (start - 1) < length) end = start - 1;
    }
  } else if (cut == Cut::Cp932) {
    std::size_t at = 0;
    while (at < end && !(IsCp932Lead(bytes[at]) && at + 1 == end)) at += IsCp932Lead(bytes[at]) ? 2 : 1;
    end = std::min(at, end);
  }
  if (end > 0 && bytes[end - 1] == '\r') --end;
  return end;
}

// The bytes of a file or of memory, read from the start again for each pass.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t Read(char* into, std::size_t most) = 0;
  virtual void Rewind() = 0;
  // Called when a pass has read to the end, having read `bytes` in all.
  virtual void PassEnded(std::size_t /*bytes*/) {}
  virtual const CsvFileStamp& stamp() const = 0;
};

class MemoryBytes : public ByteSource {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {
    if (bytes.size() > kMostCsvBytes) throw CsvFailure(TooLarge());
    stamp_.size = bytes.size();
  }
  std::size_t Read(char* into, std::size_t most) override {
    const std::size_t count = std::min(most, bytes_.size() - at_);
    std::copy_n(bytes_.data() + at_, count, into);
    at_ += count;
    return count;
  }
  void Rewind() override { at_ = 0; }
  const CsvFileStamp& stamp() const override { return stamp_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  CsvFileStamp stamp_;
};

std::optional<CsvFileStamp> StampOf(const std::filesystem::path& file) {
  std::error_code error;
  CsvFileStamp stamp;
  stamp.size = std::filesystem::file_size(file, error);
  if (!error) stamp.written = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return stamp;
}

class FileBytes : public ByteSource {
 public:
  FileBytes(std::filesystem::path file, const std::optional<CsvFileStamp>& expected) : file_(std::move(file)) {
    // The size is asked before anything is read, so a huge file costs nothing.
    const std::optional<CsvFileStamp> now = StampOf(file_);
    if (!now) throw CsvFailure(u"CSV ファイル " + FileNameText(file_, kUnshowableName) + u" を開けません。");
    stamp_ = *now;
    if (expected && stamp_ != *expected) Changed();
    if (stamp_.size > kMostCsvBytes) throw CsvFailure(TooLarge());
    in_.open(file_, std::ios::binary);
    if (!in_) throw CsvFailure(u"CSV ファイル " + FileNameText(file_, kUnshowableName) + u" を開けません。");
  }
  std::size_t Read(char* into, std::size_t most) override {
    in_.read(into, static_cast<std::streamsize>(most));
    if (in_.bad()) throw CsvFailure(u"CSV ファイル " + FileNameText(file_, kUnshowableName) + u" を読めません。");
    const auto count = static_cast<std::size_t>(in_.gcount());
    read_ += count;
    // A file that grows while it is read is refused at once rather than read without end.
    if (read_ > stamp_.size) Changed();
    return count;
  }
  void Rewind() override {
    in_.clear();
    in_.seekg(0);
    read_ = 0;
  }
  void PassEnded(std::size_t bytes) override {
    if (bytes != stamp_.size || StampOf(file_) != stamp_) Changed();
  }
  const CsvFileStamp& stamp() const override { return stamp_; }

 private:
  [[noreturn]] void Changed() const { throw ChangedWhileRead(file_); }

  std::filesystem::path file_;
  std::ifstream in_;
  CsvFileStamp stamp_;
  std::size_t read_ = 0;
};

// One pass over the bytes, a piece at a time, each piece ending where `cut` allows.
class Pieces {
 public:
  Pieces(ByteSource& source, Cut cut) : source_(source), cut_(cut) { source_.Rewind(); }

  // The next piece, empty at the end; it stays valid until the next call.
  std::string_view Next() {
    buffer_.erase(0, handed_);
    handed_ = 0;
    while (!at_end_ && (handed_ = WholePart(buffer_, cut_)) == 0) Fill();
    if (at_end_) handed_ = buffer_.size();
    done_ += handed_;
    return std::string_view(buffer_).substr(0, handed_);
  }
  // The bytes handed out so far.
  std::size_t done() const { return done_; }

 private:
  void Fill() {
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kPieceBytes);
    const std::size_t count = source_.Read(buffer_.data() + had, kPieceBytes);
    buffer_.resize(had + count);
    read_ += count;
    if (count == 0) {
      at_end_ = true;
      source_.PassEnded(read_);
    }
  }

  ByteSource& source_;
  Cut cut_;
  std::string buffer_;
  std::size_t handed_ = 0;
  std::size_t read_ = 0;
  std::size_t done_ = 0;
  bool at_end_ = false;
};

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
  CsvProgress progress_;
  std::size_t total_;
  std::size_t base_ = 0;
};

// The lines before a piece, counted as the pieces go by.
class LineCount {
 public:
  // The line of a position in the current piece.
  template <typename Text>
  std::size_t At(const Text& piece, std::size_t position) const {
    return before_ + LineOf(piece, position) - 1;
  }
  void Past(std::string_view piece) { before_ += LineOf(piece, piece.size()) - 1; }

 private:
  std::size_t before_ = 1;
};

// The encoding every byte of the source was found to be text in. One pass looks for NUL
// (refused wherever it is) and checks UTF-8; a file that is not UTF-8, and shows too little
// of it to be taken for damaged UTF-8, is then checked as code page 932 from its start.
CsvEncoding CheckEncoding(ByteSource& source, Steps& steps) {
  const std::size_t size = source.stamp().size;
  bool bom = false;
  std::optional<std::size_t> nul_line, bad_utf8_line;
  std::size_t multibyte = 0;
  {
    Pieces pieces(source, Cut::Utf8);
    LineCount lines;
    for (std::string_view piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) {
      if (pieces.done() == piece.size()) {
        if (piece.starts_with("\xFF\xFE") || piece.starts_with("\xFE\xFF"))
          throw CsvFailure(
              u"UTF-16 の CSV ファイルは読めません。Excel では「CSV（コンマ区切り）」か「CSV UTF-8（コンマ区切り）」で"
              u"保存してください。");
        bom = piece.starts_with(kUtf8Bom);
        if (bom) piece.remove_prefix(kUtf8Bom.size());
      }
      if (const std::size_t nul = piece.find('\0'); nul != std::string_view::npos) {
        nul_line = lines.At(piece, nul);
        break;
      }
      if (!bad_utf8_line) {
        const Utf8Decoding decoded = DecodeUtf8(piece);
        multibyte += decoded.multibyte;
        if (!decoded.ok()) bad_utf8_line = lines.At(piece, *decoded.bad);
      }
      lines.Past(piece);
      steps.Report(pieces.done());
    }
  }
  if (nul_line)
    throw CsvFailure(Line(*nul_line) +
                     u"に NUL 文字（0x00）があります。テキストの CSV ファイルではないか、壊れています。");
  steps.NextPass(size);
  if (bom) {
    if (bad_utf8_line)
      throw CsvFailure(Line(*bad_utf8_line) +
                       u"に UTF-8 として読めないバイトがあります。"
                       u"ファイルが壊れていないか確かめてください。");
    steps.NextPass(size);
    return CsvEncoding::Utf8WithBom;
  }
  if (!bad_utf8_line) {
    steps.NextPass(size);
    return multibyte > 0 ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
  }
  if (multibyte >= kUtf8Evidence)
    throw CsvFailure(Line(*bad_utf8_line) +
                     u"に UTF-8 として読めないバイトがあります。その前までは UTF-8 として読めたので、"
                     u"ファイルが壊れていないか確かめてください。");
  Pieces pieces(source, Cut::Cp932);
  LineCount lines;
  for (std::string_view piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) {
    const std::u16string text = DecodeCp932(std::string(piece));
    const std::size_t bad = text.find(u'\uFFFD');  // code page 932 has no U+FFFD of its own
    if (bad != std::u16string::npos)
      throw CsvFailure(Line(lines.At(text, bad)) +
                       u"にシフトJIS（コード ページ 932）としても UTF-8 としても読めないバイトがあります。"
                       u"ファイルの文字コードを確かめてください。");
    lines.Past(piece);
    steps.Report(pieces.done());
  }
  steps.NextPass(size);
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

std::size_t LineEnd(std::string_view text, std::size_t start) {
  const std::size_t at = text.find_first_of("\r\n", start);
  if (at == std::string_view::npos) return text.size();
  if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
  return at + 1;
}

// libcsv ignores a line of spaces and tabs, so such a line begins no record.
bool BeginsRow(std::string_view chunk) {
  return std::any_of(chunk.begin(), chunk.end(),
                     [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
}

}  // namespace

// Parses the checked bytes a piece at a time. libcsv splits only at ASCII, which is never
// part of a character of several bytes in UTF-8 nor in code page 932 (whose second bytes
// start at 0x40, after the comma, the quote, the space and the line ends), so the file's own
// bytes are parsed and each field decoded once it is whole.
class CsvRecordReader::Parsing {
 public:
  Parsing(std::unique_ptr<ByteSource> source, const CsvProgress& progress)
      : source_(std::move(source)), steps_(progress, 3 * source_->stamp().size) {
    encoding_ = CheckEncoding(*source_, steps_);
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
      throw Failure(FailureCode::LibraryFailed, "the CSV parser could not start");
    csv_set_realloc_func(&parser_, BoundedRealloc);
  }
  ~Parsing() { csv_free(&parser_); }
  Parsing(const Parsing&) = delete;
  Parsing& operator=(const Parsing&) = delete;

  CsvEncoding encoding() const { return encoding_; }
  const CsvFileStamp& stamp() const { return source_->stamp(); }

  bool Next(CsvRecord& record) {
    while (parsed_.empty()) {
      if (finished_) return false;
      if (!pieces_) pieces_.emplace(*source_, Cut::LineEnds);
      std::string_view piece = pieces_->Next();
      if (piece.empty()) {
        Finish();
        continue;
      }
      if (encoding_ == CsvEncoding::Utf8WithBom && pieces_->done() == piece.size())
        piece.remove_prefix(kUtf8Bom.size());
      Parse(piece);
      steps_.Report(pieces_->done());
    }
    record = std::move(parsed_.front());
    parsed_.pop_front();
    return true;
  }

 private:
  // A piece never ends between the CR and the LF of a line end; a line may go on in the next.
  void Parse(std::string_view piece) {
    for (std::size_t start = 0; start < piece.size();) {
      const std::size_t end = LineEnd(piece, start);
      const std::string_view chunk = piece.substr(start, end - start);
      if (!row_begun_ && BeginsRow(chunk)) {
        row_begun_ = true;
        row_line_ = line_;
      }
      if (csv_parse(&parser_, chunk.data(), chunk.size(), &Parsing::OnField, &Parsing::OnRecord, this) != chunk.size())
        Refuse();
      if (!too_much_.empty()) throw CsvFailure(Line(line_) + too_much_);
      if (chunk.back() == '\n' || chunk.back() == '\r') ++line_;
      start = end;
    }
  }

  void Finish() {
    finished_ = true;
    if (csv_fini(&parser_, &Parsing::OnField, &Parsing::OnRecord, this) != 0)
      throw CsvFailure(Line(row_line_) + u"で始まる引用符（\"）が閉じられないまま、ファイルが終わっています。");
    if (!too_much_.empty()) throw CsvFailure(Line(line_) + too_much_);
  }

  [[noreturn]] void Refuse() {
    if (csv_error(&parser_) == CSV_ENOMEM)
      throw CsvFailure(Line(row_line_) + u"で始まる行に長すぎる欄があります（" +
                       PlainNumberText(static_cast<std::int64_t>(kMostCsvFieldBytes >> 10)) +
                       u" KB まで）。引用符（\"）の閉じ忘れがないか確かめてください。");
    throw CsvFailure(Line(line_) +
                     u"の引用符（\"）の使い方が CSV の決まりに合いません。引用符で囲んだ欄の中の \" は \"\" "
                     u"と二つ重ねます。");
  }

  static void OnField(void* bytes, std::size_t size, void* self) {
    auto& parsing = *static_cast<Parsing*>(self);
    if (!parsing.too_much_.empty()) return;
    if (parsing.fields_.size() >= kMostCsvFields) {
      parsing.too_much_ =
          u"の欄が多すぎます（" + PlainNumberText(static_cast<std::int64_t>(kMostCsvFields)) + u" 列まで）。";
      return;
    }
    parsing.fields_.push_back(Decoded(std::string_view(static_cast<const char*>(bytes), size), parsing.encoding_));
  }

  static void OnRecord(int, void* self) {
    auto& parsing = *static_cast<Parsing*>(self);
    parsing.row_begun_ = false;
    if (!parsing.too_much_.empty()) return;
    parsing.parsed_.push_back({parsing.row_line_, std::move(parsing.fields_)});
    parsing.fields_.clear();
  }

  std::unique_ptr<ByteSource> source_;
  Steps steps_;
  CsvEncoding encoding_ = CsvEncoding::Cp932;
  csv_parser parser_{};
  std::optional<Pieces> pieces_;
  std::deque<CsvRecord> parsed_;  // the records of the last piece, not yet taken
  std::vector<std::u16string> fields_;
  std::size_t line_ = 1;
  bool row_begun_ = false;
  std::size_t row_line_ = 1;
  bool finished_ = false;
  std::u16string too_much_;
};

CsvRecordReader::CsvRecordReader(std::unique_ptr<Parsing> parsing) : parsing_(std::move(parsing)) {}
CsvRecordReader::CsvRecordReader(CsvRecordReader&&) noexcept = default;
CsvRecordReader& CsvRecordReader::operator=(CsvRecordReader&&) noexcept = default;
CsvRecordReader::~CsvRecordReader() = default;

CsvRecordReader CsvRecordReader::OfBytes(std::string_view bytes, const CsvProgress& progress) {
  return CsvRecordReader(std::make_unique<Parsing>(std::make_unique<MemoryBytes>(bytes), progress));
}

CsvRecordReader CsvRecordReader::OfFile(const std::filesystem::path& file, const CsvProgress& progress,
                                        const std::optional<CsvFileStamp>& expected) {
  return CsvRecordReader(std::make_unique<Parsing>(std::make_unique<FileBytes>(file, expected), progress));
}

CsvEncoding CsvRecordReader::encoding() const { return parsing_->encoding(); }
const CsvFileStamp& CsvRecordReader::stamp() const { return parsing_->stamp(); }
bool CsvRecordReader::Next(CsvRecord& record) { return parsing_->Next(record); }

CsvFailure ChangedWhileRead(const std::filesystem::path& file) {
  return CsvFailure(u"読み込み中にファイルが変わりました（" + FileNameText(file, kUnshowableName) +
                    u"）。保存し終わってから、もう一度インポートしてください。");
}

CsvDocument ReadAll(CsvRecordReader&& reader) {
  CsvDocument document;
  document.encoding_ = reader.encoding();
  for (CsvRecord record; reader.Next(record);) document.records_.push_back(std::move(record));
  return document;
}

CsvDocument ReadCsv(std::string_view bytes, const CsvProgress& progress) {
  return ReadAll(CsvRecordReader::OfBytes(bytes, progress));
}

CsvDocument ReadCsvFile(const std::filesystem::path& file, const CsvProgress& progress) {
  return ReadAll(CsvRecordReader::OfFile(file, progress));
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
