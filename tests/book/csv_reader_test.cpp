// The CSV reader on the shapes Excel and other programs write: code page 932 and UTF-8 with
// and without a byte order mark read to the same records, quoted line breaks kept, the line
// each record starts on, and every file it cannot read faithfully refused with a sentence
// that names the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "book/csv_reader.h"
#include "book/csv_writer.h"
#include "support/form_fixture.h"
#include "support/unicode_text.h"
#include "text/cp932.h"

namespace hakobune {
namespace {

using namespace std::string_literals;
using testing::Show;
using testing::Utf8;

// Line 1 the header; the second record spans lines 2 and 3 (a quoted CR LF); line 4 is
// blank; the third record ends in a lone CR, the fourth has LF only and no line end.
constexpr char16_t kText[] =
    u"氏名,住所,メモ\r\n"
    u"山田　花子,\"東京都千代田区\r\n丸の内一丁目\",\"「至急」, \"\"割れ物\"\"\"\r\n"
    u"\r\n"
    u"ｽｽﾞｷ ,  大阪府 ,①㈱髙\r"
    u"佐藤,\"\",\"a\nb\"";

std::vector<CsvRecord> Expected() {
  return {{1, {u"氏名", u"住所", u"メモ"}},
          {2, {u"山田　花子", u"東京都千代田区\r\n丸の内一丁目", u"「至急」, \"割れ物\""}},
          {5, {u"ｽｽﾞｷ", u"大阪府", u"①㈱髙"}},
          {6, {u"佐藤", u"", u"a\nb"}}};
}

TEST(CsvReaderTest, CodePage932AndUtf8WithOrWithoutABomReadToTheSameRecords) {
  const Cp932Encoding cp932 = EncodeCp932(kText);
  ASSERT_TRUE(cp932.ok());
  const struct {
    std::string bytes;
    CsvEncoding encoding;
  } files[] = {{cp932.bytes, CsvEncoding::Cp932},
               {Utf8(kText), CsvEncoding::Utf8},
               {"\xEF\xBB\xBF" + Utf8(kText), CsvEncoding::Utf8WithBom}};
  for (const auto& file : files) {
    const CsvDocument document = ReadCsv(file.bytes);
    EXPECT_EQ(document.encoding, file.encoding);
    EXPECT_EQ(document.records, Expected());
    for (std::size_t i = 0; i < document.records.size() && i < Expected().size(); ++i)
      EXPECT_EQ(document.records[i].fields, Expected()[i].fields)
          << "record " << i << ": " << Show(document.records[i].fields.back());
  }
  // Plain ASCII is read as code page 932, the default.
  EXPECT_EQ(ReadCsv("a,b\r\n").encoding, CsvEncoding::Cp932);
}

TEST(CsvReaderTest, AFileThatCannotBeReadFaithfullyIsRefusedNamingTheLine) {
  const std::string utf8_header = Utf8(u"氏名,住所,電話番号,郵便番号\r\n");
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::u16string> said;
  } cases[] = {
      {"NUL byte", "a,b\r\nc,d\r\ne,\0f\r\n"s, {u"3 行目", u"NUL"}},
      {"UTF-16",
       "\xFF\xFE"
       "a\0,\0b\0"s,
       {u"UTF-16"}},
      {"damaged UTF-8", utf8_header + "x,y\r\n\xFF,z\r\n", {u"3 行目", u"UTF-8"}},
      // Four characters of several bytes are enough to take the file for damaged UTF-8;
      // three are not, and the file is tried as code page 932.
      {"damaged UTF-8 after four characters",
       Utf8(u"氏名,住所\r\n") + "x,\xFF\r\n",
       {u"2 行目", u"その前までは UTF-8 として読めた"}},
      {"bad byte after three UTF-8 characters",
       Utf8(u"氏名,住\r\n") + "x,\xFF\r\n",
       {u"シフトJIS（コード ページ 932）としても UTF-8 としても読めない"}},
      {"damaged UTF-8 after a BOM",
       "\xEF\xBB\xBF"
       "a\r\n\xC3\x28\r\n",
       {u"2 行目", u"UTF-8"}},
      {"neither code page 932 nor UTF-8", "a,b\r\n\"x\ny\",\x85\x40\r\n", {u"3 行目", u"シフトJIS"}},
      {"unterminated quote", "a,b\r\nc,d\r\n\"e,f\r\ng,h\r\n", {u"3 行目で始まる引用符"}},
      {"quote inside an unquoted field", "a,b\r\nc,d\"e\r\n", {u"2 行目の引用符"}},
      {"text after a closing quote", "a,b\r\n\"c\"d,e\r\n", {u"2 行目の引用符"}},
      {"field beyond 64 KB", "a,b\r\n\"" + std::string(100000, 'x'), {u"2 行目で始まる行に長すぎる欄", u"64 KB"}},
      {"too many fields", std::string(kMostCsvFields, ',') + "x\r\n", {u"1 行目の欄が多すぎます"}},
  };
  for (const auto& file : cases) {
    try {
      ReadCsv(file.bytes);
      ADD_FAILURE() << file.what << " was read";
    } catch (const CsvFailure& failure) {
      for (const std::u16string& part : file.said)
        EXPECT_NE(failure.message().find(part), std::u16string::npos) << file.what << ": " << Show(failure.message());
    }
  }
}

TEST(CsvReaderTest, TooManyRowsOrAFileTooLargeAreRefusedBeforeMemoryRunsOut) {
  std::string rows;
  for (std::size_t i = 0; i <= kMostCsvRecords; ++i) rows += "a\n";
  EXPECT_THROW(ReadCsv(rows), CsvFailure);

  // 200 MB of nothing: a sparse file, refused by its size before a byte is read.
  testing::TempFolder folder;
  const std::filesystem::path huge = folder.path() / "huge.csv";
  testing::WriteBytes(huge, "a,b\r\n");
  std::filesystem::resize_file(huge, 200u << 20);
  try {
    ReadCsvFile(huge);
    ADD_FAILURE() << "a 200 MB file was read";
  } catch (const CsvFailure& failure) {
    EXPECT_NE(failure.message().find(u"大きすぎます"), std::u16string::npos) << Show(failure.message());
  }
  EXPECT_THROW(ReadCsvFile(folder.path() / "missing.csv"), CsvFailure);
}

// Fields that only quoting keeps: a zero-width no-break space opening the file (else read
// as a byte order mark and dropped), a lone empty field (else a blank line, which is
// skipped), spaces or tabs before or after a field (else trimmed), separators, quotes and
// line breaks.
TEST(CsvReaderTest, RecordsWrittenAgainReadBackTheSame) {
  const std::vector<std::vector<std::u16string>> records = {{u"\uFEFF  ( &", u"x"},
                                                            {u""},
                                                            {u" 前後 ", u"\t"},
                                                            {u"後ろだけ ", u"後ろだけ\t", u"\t前だけ"},
                                                            {u"a,b", u"\"引用\"", u"一\r\n二\n三"},
                                                            {u"", u"", u""}};
  const std::vector<CsvRecord> read = ReadCsv(WriteCsvRecords(records, CsvEncoding::Utf8).bytes).records;
  ASSERT_EQ(read.size(), records.size());
  for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].fields, records[i]) << i;
}

}  // namespace
}  // namespace hakobune
