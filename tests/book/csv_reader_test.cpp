// The CSV reader on the shapes Excel and other programs write: code page 932 and UTF-8 with
// and without a byte order mark read to the same records, quoted line breaks kept, the line
// each record starts on, and every file it cannot read faithfully refused with a sentence
// that names the line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/cp932.h"
#include "base/text_rules.h"
#include "book/csv_reader.h"
#include "book/csv_writer.h"
#include "support/form_fixture.h"
#include "support/unicode_text.h"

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
    EXPECT_EQ(document.encoding(), file.encoding);
    const std::vector<CsvRecord> records = document.Records();
    EXPECT_EQ(records, Expected());
    for (std::size_t i = 0; i < records.size() && i < Expected().size(); ++i)
      EXPECT_EQ(records[i].fields, Expected()[i].fields) << "record " << i << ": " << Show(records[i].fields.back());
  }
  // Plain ASCII is read as code page 932, the default.
  EXPECT_EQ(ReadCsv("a,b\r\n").encoding(), CsvEncoding::Cp932);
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

TEST(CsvReaderTest, AFileTooLargeIsRefusedBeforeItIsRead) {
  // A sparse file one byte over the limit, refused by its size before a byte is read.
  testing::TempFolder folder;
  const std::filesystem::path huge = folder.path() / "huge.csv";
  testing::WriteBytes(huge, "a,b\r\n");
  std::filesystem::resize_file(huge, kMostCsvBytes + 1);
  try {
    ReadCsvFile(huge);
    ADD_FAILURE() << "a file over the limit was read";
  } catch (const CsvFailure& failure) {
    EXPECT_EQ(failure.message(), u"CSV ファイルが大きすぎます（256 MB まで）。ファイルを分けてください。");
  }
  EXPECT_THROW(ReadCsvFile(folder.path() / "missing.csv"), CsvFailure);
}

// The file is parsed a megabyte at a time: a quoted field with a line break in it, and the
// CR LF that ends a line, are read as one wherever the cut between two pieces falls in them,
// and each line is counted once.
TEST(CsvReaderTest, ARecordAcrossTheCutBetweenTwoPiecesIsReadWhole) {
  const std::string tail = Utf8(u"山田,\"一\r\n二\"\r\n最後,行\r\n");
  for (std::size_t before_cut = 1; before_cut <= tail.size(); ++before_cut) {
    std::string bytes = "a,b\r\n";
    std::size_t rows = 0;
    const std::size_t filler = (1u << 20) - before_cut;
    for (; bytes.size() + 100 < filler; ++rows) bytes += "1234567,12345678\r\n";
    bytes += "p," + std::string(filler - bytes.size() - 4, 'x') + "\r\n";
    ++rows;
    ASSERT_EQ(bytes.size(), filler);
    const CsvDocument document = ReadCsv(bytes + tail);
    ASSERT_EQ(document.size(), rows + 3) << before_cut;
    const CsvRecord& split = document.Record(rows + 1);
    EXPECT_EQ(split.line, rows + 2) << before_cut;
    EXPECT_EQ(split.fields, (std::vector<std::u16string>{u"山田", u"一\r\n二"})) << before_cut;
    EXPECT_EQ(document.Record(rows + 2).line, rows + 4) << before_cut;
    EXPECT_EQ(document.Record(rows + 2).fields, (std::vector<std::u16string>{u"最後", u"行"})) << before_cut;
  }
}

// The encoding is checked a megabyte at a time: a character of several bytes across the
// cut, in either encoding, is still one character, and a bad byte far into a file is named
// on its own line.
TEST(CsvReaderTest, AFileOfSeveralMegabytesIsCheckedWholeAndNamesTheLineOfABadByte) {
  // Rows of two ASCII bytes and 100 characters of two bytes (code page 932) or three
  // (UTF-8) after a header of this length put the first megabyte's end inside a character.
  const std::u16string header = u"氏名,住所12\r\n";
  const std::u16string row = u"x," + std::u16string(100, u'あ');
  std::u16string text = header;
  for (int i = 0; i < 12000; ++i) text += row + u"\r\n";
  const Cp932Encoding cp932 = EncodeCp932(text);
  ASSERT_TRUE(cp932.ok());
  const std::string utf8 = Utf8(text);
  ASSERT_EQ(utf8[1u << 20] & 0xC0, 0x80);  // a continuation byte
  const std::size_t in_row = ((1u << 20) - EncodeCp932(header).bytes.size()) % (EncodeCp932(row).bytes.size() + 2);
  ASSERT_TRUE(in_row > 2 && (in_row - 2) % 2 == 1);  // a second byte
  for (const std::string& bytes : {cp932.bytes, utf8}) {
    ASSERT_GT(bytes.size(), 2u << 20);
    const CsvDocument document = ReadCsv(bytes);
    ASSERT_EQ(document.size(), 12001u);
    EXPECT_EQ(document.Record(8000).fields, (std::vector<std::u16string>{u"x", std::u16string(100, u'あ')}));
  }
  // Line 9000 is past the first megabyte in both.
  const struct {
    const char* what;
    std::string bytes;
    std::u16string said;
  } cases[] = {
      {"code page 932", cp932.bytes, u"9000 行目にシフトJIS"},
      {"UTF-8", utf8, u"9000 行目に UTF-8 として読めない"},
  };
  for (auto bad : cases) {
    const std::string line = bad.bytes == utf8 ? Utf8(row) : EncodeCp932(row).bytes;
    std::size_t at = 0;
    for (int i = 0; i < 8999; ++i) at = bad.bytes.find(line, at) + line.size();
    bad.bytes.replace(at - 2, 2, "\x85\x40");  // the last character of line 9000
    try {
      ReadCsv(bad.bytes);
      ADD_FAILURE() << bad.what << " was read";
    } catch (const CsvFailure& failure) {
      EXPECT_TRUE(failure.message().starts_with(bad.said)) << bad.what << ": " << Show(failure.message());
    }
  }
}

// A file still being written is refused rather than read cut short: its size or its time
// changes between the look before the reading and the look after it. The progress the
// reading reports is where the file is changed, as another program would meanwhile.
TEST(CsvReaderTest, AFileThatChangesWhileItIsReadIsRefused) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.path() / "okurisaki.csv";
  const std::string bytes = Utf8(u"氏名,電話番号\r\n山田,03-1234-5678\r\n");
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"grows", [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "x,y\r\n"; }},
      {"rewritten with the same size",
       [&] {
         testing::WriteBytes(file, std::string(bytes.size(), 'a'));
         std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
       }},
      {"only touched",
       [&] {
         std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::seconds(2));
       }},
  };
  for (const auto& changed : cases) {
    testing::WriteBytes(file, bytes);
    bool once = false;
    try {
      ReadCsvFile(file, [&](std::size_t, std::size_t) {
        if (!once) changed.change();
        once = true;
        return true;
      });
      ADD_FAILURE() << changed.what << ": read";
    } catch (const CsvFailure& failure) {
      EXPECT_EQ(failure.message(),
                u"読み込み中にファイルが変わりました（okurisaki.csv）。保存し終わってから、もう一度"
                u"インポートしてください。")
          << changed.what << ": " << Show(failure.message());
    }
    EXPECT_TRUE(once) << changed.what;
  }
  // Left alone, the same file reads.
  testing::WriteBytes(file, bytes);
  EXPECT_EQ(ReadCsvFile(file, [](std::size_t, std::size_t) { return true; }).size(), 2u);
}

// The reading tells how far it has come, up to all of it, and stops when told.
TEST(CsvReaderTest, ReadingReportsItsProgressAndStopsWhenTold) {
  std::string bytes = "a,b\r\n";
  for (int i = 0; i < 150000; ++i) bytes += "1234567,12345678\r\n";
  bytes.resize(bytes.size() - 2);  // no line end after the last row
  std::vector<std::pair<std::size_t, std::size_t>> seen;
  ReadCsv(bytes, [&seen](std::size_t done, std::size_t total) {
    seen.emplace_back(done, total);
    return true;
  });
  ASSERT_GT(seen.size(), 4u);  // a few reports for a file of 2.7 MB, not one at the end
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1].first, seen[i].first);
  EXPECT_EQ(seen.back().first, seen.back().second);

  std::size_t reports = 0;
  EXPECT_THROW(ReadCsv(bytes, [&reports](std::size_t, std::size_t) { return ++reports < 3; }), CsvCancelled);
  EXPECT_EQ(reports, 3u);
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
  const std::vector<CsvRecord> read = ReadCsv(WriteCsvRecords(records, CsvEncoding::Utf8).bytes).Records();
  ASSERT_EQ(read.size(), records.size());
  for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].fields, records[i]) << i;
}

}  // namespace
}  // namespace hakobune
