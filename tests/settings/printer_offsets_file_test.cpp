// insatu-ichi.txt: what it looks like, names that would break a naive format, and every
// kind of bad input costing only what cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "settings/printer_offsets.h"
#include "settings_test_support.h"
#include "support/unicode_text.h"

namespace hakobune::testing {
namespace {

TEST(PrinterOffsetsFile, IsReadableTextThatGivesBackEveryNameWhole) {
  const PrinterOffsets offsets{{
      {u"Office", {56, -28}},
      {u"倉庫, 1階", {-32768, 32767}},
      {u"say \"hi\"", {0, 28}},
      {u"two\r\nlines\nand\ta tab", {28, 0}},
      {u"back\\slash\\n", {-28, -28}},
      {u"#first, ,", {1, 2}},
      {u"𠮷田", {3, 4}},
  }};
  const std::string text = PrinterOffsetsText(offsets);
  EXPECT_TRUE(text.starts_with("# "));
  EXPECT_NE(text.find("\n56\t-28\tOffice\n"), std::string::npos);
  EXPECT_NE(text.find("\n-32768\t32767\t\xe5\x80\x89\xe5\xba\xab, 1\xe9\x9a\x8e\n"), std::string::npos);
  EXPECT_NE(text.find("\n0\t28\tsay \"hi\"\n"), std::string::npos);
  EXPECT_NE(text.find("\n28\t0\ttwo\\r\\nlines\\nand\\ta tab\n"), std::string::npos);
  EXPECT_NE(text.find("\n-28\t-28\tback\\\\slash\\\\n\n"), std::string::npos);
  EXPECT_EQ(CountOf(text, "\n"), 3 + 7) << text;  // three lines of notes, then one line a printer
  const PrinterOffsetsReading read = ParsePrinterOffsets(text);
  EXPECT_EQ(read.offsets.printers, offsets.printers);
  EXPECT_TRUE(read.damaged_lines.empty());
  EXPECT_EQ(read.Notice("insatu-ichi.txt"), u"");
}

struct BadCase {
  const char* what;
  std::string line;  // the second line, after a good first one
  std::vector<PrinterOffset> read;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

const PrinterOffset kGood{u"Good", {28, 28}};

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, CostsOnlyWhatCannotBeRead) {
  const BadCase& c = GetParam();
  const std::string bytes = "28\t28\tGood\n" + c.line + "\n-56\t56\tLast\n";
  const PrinterOffsetsReading read = ParsePrinterOffsets(bytes);
  std::vector<PrinterOffset> expected = {kGood};
  expected.insert(expected.end(), c.read.begin(), c.read.end());
  expected.push_back({u"Last", {-56, 56}});
  EXPECT_EQ(read.offsets.printers, expected);
  EXPECT_EQ(read.damaged_lines, std::vector<int>{2});
  const std::u16string notice = read.Notice("/somewhere/insatu-ichi.txt");
  EXPECT_EQ(notice,
            u"「insatu-ichi.txt」の 2 行目を読めないので、読めない印刷位置は 0 です。ほかの行はそのまま使います。");
}

INSTANTIATE_TEST_SUITE_P(Lines, BadInput,
                         ::testing::Values(BadCase{"text for a number", "abc\t-28\tA", {{u"A", {0, -28}}}},
                                           BadCase{"a decimal number", "0.5\t28\tA", {{u"A", {0, 28}}}},
                                           BadCase{"a number past 16 bits", "28\t32768\tA", {{u"A", {28, 0}}}},
                                           BadCase{"a huge number", "-99999999999999999999\t28\tA", {{u"A", {0, 28}}}},
                                           BadCase{"an empty number", "\t28\tA", {{u"A", {0, 28}}}},
                                           BadCase{"a name in code page 932", "28\t28\t\x91\x71\x8c\xc9", {}},
                                           BadCase{"a name cut inside a character", "28\t28\tA\xe5\x80", {}},
                                           BadCase{"an unknown escape", "28\t28\tA\\q", {}},
                                           BadCase{"a name ending inside an escape", "28\t28\tA\\", {}},
                                           BadCase{"an empty name", "28\t28\t", {}},
                                           BadCase{"one tab only", "28\tA", {}},
                                           BadCase{"no tab, a comma", "28,28,A", {}},
                                           BadCase{"the same printer again", "0\t0\tGood", {}}));

TEST(PrinterOffsetsFile, NotesBlankLinesWindowsLineEndsAndAByteOrderMarkAreNoDamage) {
  const PrinterOffsetsReading read =
      ParsePrinterOffsets("\xEF\xBB\xBF# note\r\n\r\n\n 28 \t -28\tA\r\n#56\t56\tnot a printer\n56\t0\tB");
  EXPECT_EQ(read.offsets.printers, (std::vector<PrinterOffset>{{u"A", {28, -28}}, {u"B", {56, 0}}}));
  EXPECT_TRUE(read.damaged_lines.empty());
}

TEST(PrinterOffsetsFile, AMissingOrUnreadableFileGivesNoPrintersAndSaysSo) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / kPrinterOffsetsFileName;
  PrinterOffsetsReading read = ReadPrinterOffsets(file);
  EXPECT_EQ(read.state, PrinterOffsetsReading::State::kMissing);
  EXPECT_NE(read.Notice(file).find(u"がない"), std::u16string::npos);

  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);  // a pipe is refused, not waited on
  read = ReadPrinterOffsets(file);
  EXPECT_EQ(read.state, PrinterOffsetsReading::State::kUnreadable);
  EXPECT_TRUE(read.offsets.printers.empty());
  EXPECT_NE(read.Notice(file).find(u"を読めない"), std::u16string::npos);
  std::filesystem::remove(file);

  WriteBytes(file, std::string((1 << 20) + 1, '#'));
  EXPECT_EQ(ReadPrinterOffsets(file).state, PrinterOffsetsReading::State::kUnreadable);
}

TEST(PrinterOffsetsFile, IsWrittenAsKankyoTxtIsAndAFailureNamesIt) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / kPrinterOffsetsFileName;
  const mode_t old_mask = ::umask(027);
  WritePrinterOffsets(file, {{{u"A", {28, 0}}}});
  ::umask(old_mask);
  EXPECT_EQ(
      std::filesystem::status(file).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
  // Through a link to the real file: the link stays, the file it points to changes.
  const std::filesystem::path shared = folder.path() / "shared.txt";
  std::filesystem::rename(file, shared);
  std::filesystem::create_symlink(shared, file);
  WritePrinterOffsets(file, {{{u"A", {56, 0}}}});
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_EQ(ReadPrinterOffsets(shared).offsets.Of(u"A"), (OffsetPair{56, 0}));

  std::filesystem::remove(shared);
  try {
    WritePrinterOffsets(file, {{{u"A", {84, 0}}}});
    ADD_FAILURE() << "a link to nowhere must not be replaced";
  } catch (const Failure& failure) {
    const std::u16string message = SettingsFailureMessage(failure, folder.path() / kSettingsFileName);
    EXPECT_TRUE(message.starts_with(u"「insatu-ichi.txt」はリンクですが")) << Utf8(message);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(file));
}

}  // namespace
}  // namespace hakobune::testing
