/*
 * Checks how the settings file is written and read back: exact bytes, quoting, code page 932,
 * failure codes, permissions and messages. The tests put a file into a fresh temporary folder,
 * through the writer when its output matters and as raw bytes when the reader must face a layout
 * of the test's choosing, then read it back or compare the folder with its earlier state. Expected
 * failures pass through CodeOf, which turns a thrown Failure into a code to compare. Where
 * permissions matter the code runs in a child process, because root would pass them, and its exit
 * status carries the result back.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>

#include "settings/settings_file.h"
#include "settings_test_support.h"

namespace hakobune::testing {
namespace {

// The path is built from the folder, so folder must stay declared ahead of file: members are
// initialised in the order of declaration. The path names nothing on disk until a test creates it.
class SettingsFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path file = folder.path() / "kankyo.txt";
};

// Runs the action and gives back the code of the Failure it throws. Other exception types are not
// caught here and end the test as failed.
FailureCode CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.code();
  }
  ADD_FAILURE() << "no failure";
  // Reached when nothing was thrown. The test has already been marked as failed; the value merely
  // has to differ from the codes the tests here expect, and none expects InvalidArgument.
  return FailureCode::InvalidArgument;
}

TEST_F(SettingsFileTest, FirstRunFileIsTheExact89Bytes) {
  WriteSettingsFile(file, FirstRunItems());
  EXPECT_EQ(ReadBytes(file), FirstRunBytes());
  // The five lines take 4 + 4 + 17 + 33 + 31 = 89 bytes, each with its CR LF. The third is 17
  // because the font name is 13 bytes in code page 932, plus two quotes and the line end.
  EXPECT_EQ(ReadBytes(file).size(), 89u);
  EXPECT_EQ(ReadSettingsItems(file, kSettingsItemCount), FirstRunItems());
  // A new file takes its mode from the umask, so this expects the tests to run under one such as
  // 022.
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0644));
  EXPECT_EQ(FilesIn(folder.path()), 1);  // no temporary file left behind
}

TEST_F(SettingsFileTest, RewriteKeepsTheModeOfTheOldFile) {
  WriteSettingsFile(file, FirstRunItems());
  // 0600 differs from the 0644 that the first write gave, so a rewrite that put a fresh file in
  // place without copying the mode would show.
  std::filesystem::permissions(file, std::filesystem::perms(0600));
  WriteSettingsFile(file, FirstRunItems());
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::u16string> items;  // read in this order, then one more read is past the end
};

// GoogleTest finds this overload by the type of its argument and shows the case's name instead of
// a dump of the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// A comma promises another item, while a line end closes the line without starting one. So "a"
// followed by a comma and CR LF gives two items, the second empty, but "a" followed by CR LF gives
// one. CR LF counts as a single line end; a second one straight after it makes an empty item.
const ReadCase kReadCases[] = {
    {"quoted items keep commas and line breaks", "\"a,b\",\"c\r\nd\"\r\n", {u"a,b", u"c\r\nd"}},
    {"unquoted items run to comma or line end", "abc,def\r\nghi\r\n", {u"abc", u"def", u"ghi"}},
    {"spaces ahead are passed over", "   \"x\",  y\r\n", {u"x", u"y"}},
    {"spaces inside quotes stay", "\" 28\"\r\n", {u" 28"}},
    {"spaces after an unquoted item are dropped", "30 , 15\r\n", {u"30", u"15"}},
    {"an empty line is one empty item", "\"a\"\r\n\r\n\"b\"\r\n", {u"a", u"", u"b"}},
    {"a comma before the line end leaves an empty item", "\"a\",\r\n", {u"a", u""}},
    {"lone LF line ends", "\"a\"\n\"b\"\nc\n", {u"a", u"b", u"c"}},
    {"lone CR line ends", "\"a\"\r\"b\"\rc\r", {u"a", u"b", u"c"}},
    {"no line end at the end of the file", "\"a\",b", {u"a", u"b"}},
    {"text after the closing quote is passed over", "\"a\" junk,\"b\"\r\n", {u"a", u"b"}},
    {"empty quoted items", "\"\",\"\"\r\n", {u"", u""}},
    {"a doubled quote is one quote", "\"say \"\"hi\"\"\",\"\"\"\"\r\n", {u"say \"hi\"", u"\""}},
    {"a quote never closed takes the rest", "\"a,\r\nb", {u"a,\r\nb"}},
    {"code page 932 bytes", "\"" + kGothicBytes + "\",\"\x87\x40\x87\x8a\xfb\xfc\"\r\n", {u"ＭＳ ゴシック", u"①㈱髙"}},
    {"an empty file", "", {}},
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SettingsReaderItems : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReaderItems, AreTakenWhereverTheyStand) {
  const ReadCase& c = GetParam();
  WriteBytes(file, c.bytes);
  SettingsReader reader(file);
  for (const std::u16string& expected : c.items) EXPECT_EQ(reader.NextItem(), expected);
  // For the empty file the loop above does not run, so this is the very first read.
  EXPECT_EQ(CodeOf([&] { reader.NextItem(); }), FailureCode::PastEndOfFile);

  // From memory, the same items; past the last one nothing rather than a failure.
  SettingsReader from_memory(SettingsBytes{c.bytes});
  // Comparing an optional with a plain string is false when the optional is empty, so a reader
  // that ends too early fails here as well.
  for (const std::u16string& expected : c.items) EXPECT_EQ(from_memory.NextItemIfAny(), expected);
  EXPECT_EQ(from_memory.NextItemIfAny(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsReaderItems, ::testing::ValuesIn(kReadCases));

TEST_F(SettingsFileTest, ReadingTooManyItemsFailsPastEndOfFile) {
  WriteBytes(file, ShortFileBytes());
  // The short file holds 16 items, so reading 16 succeeds and ends on the "20" at index 15, while
  // the full count of 17 needs one more than there is.
  EXPECT_EQ(ReadSettingsItems(file, 16).back(), u"20");
  EXPECT_EQ(CodeOf([&] { ReadSettingsItems(file, kSettingsItemCount); }), FailureCode::PastEndOfFile);
  // Asking for fewer items than the file holds is no failure; the rest is left unread.
  EXPECT_EQ(ReadSettingsItems(file, 2), (SettingsItems{u"", u""}));
}

TEST_F(SettingsFileTest, AReaderClosedEarlyFailsAsAFileNotOpen) {
  WriteSettingsFile(file, FirstRunItems());
  SettingsReader reader(file);
  reader.Close();
  // Unread items remain, so the failure can come from the closing alone and not from the end of
  // the file.
  EXPECT_EQ(CodeOf([&] { reader.NextItem(); }), FailureCode::FileNotOpen);
}

// Start-up's opening: a file not yet written is no failure there, only nothing to read;
// a file that is there but cannot be read still fails, and other readers still fail on a
// missing file.
TEST_F(SettingsFileTest, OpeningForStartUpGivesNothingForAMissingFile) {
  EXPECT_FALSE(SettingsReader::OpenIfExists(file).has_value());
  EXPECT_FALSE(SettingsReader::OpenIfExists(folder.path() / "missing" / "kankyo.txt").has_value());
  WriteBytes(folder.path() / "plain", "");
  // Here a plain file stands where the folder should be, which the system reports differently from
  // a missing name; start-up treats both as nothing to read.
  EXPECT_FALSE(SettingsReader::OpenIfExists(folder.path() / "plain" / "kankyo.txt").has_value());
  EXPECT_EQ(CodeOf([&] { SettingsReader reader(file); }), FailureCode::FileNotFound);

  std::filesystem::create_directory(file);
  // A directory does exist under that name, so it must not be taken for a file not yet written.
  EXPECT_EQ(CodeOf([&] { SettingsReader::OpenIfExists(file); }), FailureCode::NoAccess);
  std::filesystem::remove(file);

  WriteBytes(file, "\"a\",b\r\n");
  std::optional<SettingsReader> reader = SettingsReader::OpenIfExists(file);
  ASSERT_TRUE(reader.has_value());
  EXPECT_EQ(reader->NextItem(), u"a");
  EXPECT_EQ(reader->NextItem(), u"b");
  EXPECT_EQ(CodeOf([&] { reader->NextItem(); }), FailureCode::PastEndOfFile);
  reader->Close();
  EXPECT_EQ(CodeOf([&] { reader->NextItem(); }), FailureCode::FileNotOpen);
}

// Items that the plain quoting rule cannot carry come back exactly, and items without a
// double quote keep the plain layout.
TEST_F(SettingsFileTest, CommasQuotesAndLineBreaksRoundTrip) {
  // The writer doubles each quote inside an item: a lone quote is stored as four, two around it
  // and two for itself. The text a","b would come back as two items if its quotes were not
  // doubled, and every later item would then move by one.
  for (const std::u16string& printer :
       {std::u16string(u"HP LaserJet, 2F"), std::u16string(u"Canon \"Office\" 1"), std::u16string(u"\""),
        std::u16string(u"\"\""), std::u16string(u"a\",\"b"), std::u16string(u" lead and trail ")}) {
    // Narrowing each UTF-16 unit to a char loses nothing here, since the printer names in this
    // list are plain ASCII.
    SCOPED_TRACE(std::string(printer.begin(), printer.end()));
    SettingsItems items = FirstRunItems();
    items[0] = printer;
    items[7] = u"一行目,\r\n\"二行目\"";
    WriteSettingsFile(file, items);
    EXPECT_EQ(ReadSettingsItems(file, kSettingsItemCount), items);
  }
  SettingsItems items = FirstRunItems();
  items[0] = u"HP LaserJet, 2F";
  items[1] = u" 28";
  WriteSettingsFile(file, items);
  // 17 bytes for the quoted name, 2 for its line end, 5 for the quoted " 28", 2 more for the line
  // end and the opening quote of the third item make 27.
  EXPECT_EQ(ReadBytes(file).substr(0, 27), "\"HP LaserJet, 2F\"\r\n\" 28\"\r\n\"");
  items[0] = u"Canon \"Office\"";
  WriteSettingsFile(file, items);
  // The name's 12 letters and space, two doubled quotes, the two outer quotes and the line end
  // make 12 + 4 + 2 + 2 = 20 bytes.
  EXPECT_EQ(ReadBytes(file).substr(0, 20), "\"Canon \"\"Office\"\"\"\r\n");
}

TEST_F(SettingsFileTest, AnItemCodePage932CannotHoldWritesNothing) {
  // The file is dated an hour back, so even a rewrite with the same bytes would change the state
  // compared below.
  const FileState before = PlaceFile(file, FirstRunBytes());
  struct Case {
    int item;
    std::u16string text;
    std::int32_t position;
  };
  // Items are counted from 0 but positions from 1: the emoji is the third character of item 9. The
  // items before it can all be stored, so a writer that sent them to the file before meeting the
  // bad one would be caught.
  for (const Case& c : {Case{9, u"山田😀", 3}, Case{7, u"東京〜大阪", 3}, Case{0, u"\u00e9", 1}}) {
    SettingsItems items = FirstRunItems();
    items[static_cast<std::size_t>(c.item)] = c.text;
    try {
      WriteSettingsFile(file, items);
      ADD_FAILURE() << "written although item " << c.item << " cannot be stored";
    } catch (const UnencodableItem& failure) {
      EXPECT_EQ(failure.code(), FailureCode::NotInCodePage);
      EXPECT_EQ(failure.item_index(), c.item);
      EXPECT_EQ(failure.position(), c.position);
    }
    EXPECT_EQ(StateOf(file), before);
    EXPECT_EQ(FilesIn(folder.path()), 1);
  }
}

TEST_F(SettingsFileTest, OpeningFailures) {
  EXPECT_EQ(CodeOf([&] { ReadSettingsItems(file, 2); }), FailureCode::FileNotFound);
  EXPECT_EQ(CodeOf([&] { ReadSettingsItems(folder.path() / "missing" / "kankyo.txt", 2); }), FailureCode::FileNotFound);

  std::filesystem::create_directory(file);
  EXPECT_EQ(CodeOf([&] { ReadSettingsItems(file, 2); }), FailureCode::NoAccess);
  EXPECT_EQ(CodeOf([&] { WriteSettingsFile(file, FirstRunItems()); }), FailureCode::NoAccess);
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_EQ(FilesIn(folder.path()), 1);
  // The name must be free again, as mkfifo fails on an existing one.
  std::filesystem::remove(file);

  // An ordinary open of a pipe for reading blocks until some process opens it for writing. None
  // does here, so a reader that waited would hang the whole run.
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);  // must be refused, not waited on
  EXPECT_EQ(CodeOf([&] { ReadSettingsItems(file, 2); }), FailureCode::NoAccess);
}

// Permissions are tried in a child that runs as an ordinary user, since root passes them.
TEST_F(SettingsFileTest, PermissionsRefuseWithNoAccessAndLeaveTheFile) {
  WriteSettingsFile(file, FirstRunItems());
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // The child becomes nobody when the tests run as root. Owning both folder and file, it is
  // stopped by the modes set below and not by belonging to someone else; in the 0755 case it could
  // create files in the folder, so the refusal must come from the file's own mode.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  }
  // Exit status 0 means the expected refusal, 1 that the write went through and 2 a Failure with
  // another code.
  auto write_fails_with_no_access = [&] {
    try {
      WriteSettingsFile(file, FirstRunItems());
    } catch (const Failure& failure) {
      return failure.code() == FailureCode::NoAccess ? 0 : 2;
    }
    return 1;
  };
  struct Case {
    const char* name;
    std::filesystem::perms folder_mode, file_mode;
  };
  // A writable file in a read-only folder is rewritten in place (settings_links_test.cpp).
  for (const Case& c : {Case{"read-only folder and file", std::filesystem::perms(0555), std::filesystem::perms(0444)},
                        Case{"read-only file", std::filesystem::perms(0755), std::filesystem::perms(0444)}}) {
    SCOPED_TRACE(c.name);
    const FileState before = StateOf(file);
    std::filesystem::permissions(folder.path(), c.folder_mode);
    std::filesystem::permissions(file, c.file_mode);
    EXPECT_EQ(ExitStatusOfChild(write_fails_with_no_access, true), 0);
    // The modes are put back so that the next case starts from the same ones. Changing a mode
    // leaves the modification time alone, so the comparison with the earlier state still holds.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    EXPECT_EQ(StateOf(file), before);
    EXPECT_EQ(FilesIn(folder.path()), 1);
  }

  std::filesystem::permissions(file, std::filesystem::perms::none);
  EXPECT_EQ(ExitStatusOfChild(
                [&] {
                  try {
                    ReadSettingsItems(file, 2);
                  } catch (const Failure& failure) {
                    return failure.code() == FailureCode::NoAccess ? 0 : 2;
                  }
                  return 1;
                },
                true),
            0);
}

TEST_F(SettingsFileTest, MessagesNameTheFailureAndTheFile) {
  struct Case {
    FailureCode code;
    std::u16string words;
  };
  for (const Case& c : {Case{FailureCode::FileNotFound, u"ファイルが見つかりません"},
                        Case{FailureCode::PastEndOfFile, u"ファイルの終わりを超えて読み込もうとしました"},
                        Case{FailureCode::NoAccess, u"ファイルにアクセスできません"},
                        Case{FailureCode::FileNotOpen, u"ファイルにアクセスできません"}}) {
    std::u16string message = SettingsFailureMessage(Failure(c.code, "x"), "kankyo.txt");
    EXPECT_NE(message.find(c.words), std::u16string::npos) << static_cast<int>(c.code);
    EXPECT_NE(message.find(u"kankyo.txt"), std::u16string::npos);
  }
  // Index 9 is shown to the user as item 10, while the position 3 is shown unchanged. The full
  // path is passed in, yet the message must quote the bare file name.
  std::u16string message = SettingsFailureMessage(UnencodableItem(9, 3), folder.path() / "kankyo.txt");
  EXPECT_NE(message.find(u"「kankyo.txt」に保存できない文字があります"), std::u16string::npos);
  EXPECT_NE(message.find(u"項目 10 の 3 文字目"), std::u16string::npos);
}

// Returns the kernel's count of bytes this process has received from read calls, cached data
// included, or -1 where /proc/self/io cannot be read or lacks that entry.
long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// A huge file costs only what its first items need.
TEST_F(SettingsFileTest, ReadsOnlyAsFarAsTheItemsAskedFor) {
  WriteBytes(file, FirstRunBytes());
  // Growing the file fills the added part with zero bytes. The 17 items all stand in the first 89
  // bytes, so a reader that loads the whole file would go far past the limit below.
  std::filesystem::resize_file(file, 100 * 1024 * 1024);
  const long bytes_before = BytesReadSoFar();
  ASSERT_GE(bytes_before, 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadSettingsItems(file, kSettingsItemCount), FirstRunItems());
  const auto took = std::chrono::steady_clock::now() - start;
  // The difference also takes in the helper's own small read of /proc/self/io, which the 64 kB
  // limit leaves ample room for.
  const long bytes_read = BytesReadSoFar() - bytes_before;
  EXPECT_LT(bytes_read, 64 * 1024);
  RecordProperty("bytes_read", std::to_string(bytes_read));
  // The time is recorded and printed but not checked, since it depends on the machine.
  RecordProperty("microseconds", std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
  std::printf("17 items of a 100 MB file: %ld bytes read, %lld us\n", bytes_read,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
}

}  // namespace
}  // namespace hakobune::testing
