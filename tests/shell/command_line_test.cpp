// The built program's command line: help and version in English and Japanese, the
// mistakes it refuses, and where kankyo.txt lands for --settings-dir and for the menu
// entry's own command.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <filesystem>

#include "support/form_fixture.h"
#include "support/private_cupsd.h"
#include "support/program_process.h"

namespace hakobune {
namespace {

namespace fs = std::filesystem;
using testing::ProgramProcess;

constexpr std::uintmax_t kFirstRunSettingsSize = 89;

QProcessEnvironment WithLocale(const char* locale) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("LC_ALL"));
  environment.remove(QStringLiteral("LC_MESSAGES"));
  environment.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
  return environment;
}

bool WaitForFirstRunSettings(const fs::path& settings) {
  return QTest::qWaitFor(
      [&] {
        std::error_code error;
        return fs::file_size(settings, error) == kFirstRunSettingsSize;
      },
      20000);
}

TEST(CommandLine, HelpVersionAndMistakesEndTheProgramWithTheirAnswer) {
  testing::TempFolder temp;
  testing::WriteBytes(temp.path() / "a-file", "x");
  const QString missing = QString::fromStdString((temp.path() / "missing").string());
  const QString file = QString::fromStdString((temp.path() / "a-file").string());
  const struct {
    QStringList arguments;
    const char* locale;
    int exit_code;
    bool on_stdout;
    QString expected;
  } cases[] = {
      {{"--help"}, "C", 0, true, "--settings-dir <folder>"},
      {{"-h"}, "en_US.UTF-8", 0, true, "Usage: "},
      {{"--help"}, "ja_JP.UTF-8", 0, true, "使い方: "},
      {{"--help"}, "ja_JP.UTF-8", 0, true, "kankyo.txt を作業フォルダーではなく <フォルダー> に置きます。"},
      {{"--version"}, "C", 0, true, "hakobune-okurijo 1."},
      {{"--settings-dir", missing}, "C", 1, false, "the settings folder '" + missing + "' does not exist."},
      {{"--settings-dir", missing}, "ja_JP.UTF-8", 1, false, "設定フォルダー「" + missing + "」がありません。"},
      {{"--settings-dir", file}, "C", 1, false, "'" + file + "' is not a folder."},
      {{"--settings-dir"}, "C", 2, false, "Missing value after '--settings-dir'."},
      {{"--settings-dir"}, "ja_JP.UTF-8", 2, false, "'--settings-dir' の後の値が欠けています。"},
      {{"--no-such-option"}, "C", 2, false, "Unknown option 'no-such-option'."},
      {{"waybill.pdf"}, "C", 2, false, "unexpected argument 'waybill.pdf'."},
      {{"--user-settings", "--settings-dir", "."}, "C", 2, false, "cannot be given together"},
      {{"--help"}, "C", 0, true, "--book <URL>"},
      {{"--book", "postgresql://desk:hunter2@db/book"}, "C", 2, false, "the URL of --book may not hold a password"},
      {{"--book", "postgresql://desk:hunter2@db/book"}, "ja_JP.UTF-8", 2, false, "パスワードは書けません"},
      {{"--book", "mysql://desk@db/book"}, "C", 2, false, "postgresql://user@host:port/database"},
      {{"--book", "postgresql://desk@db:99999/book"}, "C", 2, false, "not a port number"},
      {{"--book", "postgresql://desk@db/book?schema="}, "C", 2, false, "must name a schema (up to 63 bytes)"},
  };
  for (const auto& c : cases) {
    ProgramProcess program(c.arguments, temp.path(), WithLocale(c.locale));
    EXPECT_EQ(program.Run(), c.exit_code) << c.arguments.join(' ').toStdString() << " " << c.locale;
    const QString output = program.Output();
    const QString errors = program.Errors();
    EXPECT_TRUE((c.on_stdout ? output : errors).contains(c.expected))
        << c.arguments.join(' ').toStdString() << " " << c.locale << "\nstdout: " << output.toStdString()
        << "\nstderr: " << errors.toStdString();
    EXPECT_TRUE((c.on_stdout ? errors : output).isEmpty()) << c.arguments.join(' ').toStdString();
  }
  EXPECT_FALSE(fs::exists(temp.path() / "kankyo.txt"));

  // The URL is never repeated back: it may hold the password, from either place.
  QProcessEnvironment with_url = WithLocale("C");
  with_url.insert(QStringLiteral("HAKOBUNE_BOOK_URL"), QStringLiteral("postgresql://desk:hunter2@db/book"));
  for (const QStringList& arguments : {QStringList{"--book", "postgresql://desk:hunter2@db/book"}, QStringList{}}) {
    ProgramProcess program(arguments, temp.path(), with_url);
    EXPECT_EQ(program.Run(), 2);
    const QString errors = program.Errors();
    EXPECT_TRUE(errors.contains(arguments.isEmpty() ? "HAKOBUNE_BOOK_URL" : "--book")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("hunter2")) << errors.toStdString();
  }
}

// Whether another user may run the built program: a build inside a private folder (a clone
// under a 0700 temporary folder, say) cannot be started as nobody at all.
bool OthersCanRun(const fs::path& program) {
  for (fs::path step = program; !step.empty(); step = step.parent_path()) {
    if ((fs::status(step).permissions() & fs::perms::others_exec) == fs::perms::none) return false;
    if (step == step.root_path()) break;
  }
  return true;
}

TEST(CommandLine, AFolderTheOperatorCannotWriteInIsRefused) {
  if (::geteuid() == 0 && !OthersCanRun(HAKOBUNE_PROGRAM))
    GTEST_SKIP() << "the built program lies in a folder that nobody may enter";
  testing::TempFolder temp;
  const fs::path folder = temp.path() / "read-only";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
  fs::permissions(temp.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  const QString shown = QString::fromStdString(folder.string());
  ProgramProcess program({"--settings-dir", shown}, "/", WithLocale("C"));
  program.RunAsNobody();
  EXPECT_EQ(program.Run(), 1);
  EXPECT_TRUE(program.Errors().contains("cannot write in the settings folder '" + shown + "'."));
}

// A start in one folder that names another: kankyo.txt and its lock go to the named one,
// a relative name counting from the working folder.
TEST(CommandLine, TheSettingsGoToTheNamedFolder) {
  testing::PrivateCupsd::Get();
  testing::TempFolder temp;
  fs::create_directory(temp.path() / "office");
  ProgramProcess program({"--settings-dir", "office"}, temp.path());
  program.Start();
  EXPECT_TRUE(WaitForFirstRunSettings(temp.path() / "office" / "kankyo.txt")) << program.Errors().toStdString();
  EXPECT_TRUE(fs::exists(temp.path() / "office" / "kankyo.txt.lock"));
  EXPECT_TRUE(program.Running());
  EXPECT_FALSE(fs::exists(temp.path() / "kankyo.txt"));
  program.Stop();
}

// The menu entry's command, as the desktop runs it: with the home folder as the working
// folder, the settings go to the per-user data folder, made on first use.
TEST(CommandLine, TheMenuEntryKeepsTheSettingsInThePerUserFolder) {
  testing::PrivateCupsd::Get();
  QFile entry(QStringLiteral(HAKOBUNE_SOURCE_DIR "/packaging/jp.hakobune.okurijo.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QRegularExpressionMatch exec = QRegularExpression(QStringLiteral("^Exec=hakobune-okurijo((?: [^ %\\n]+)*)$"),
                                                          QRegularExpression::MultilineOption)
                                           .match(QString::fromUtf8(entry.readAll()));
  ASSERT_TRUE(exec.hasMatch()) << "an Exec line that runs the program with plain arguments";
  const QStringList arguments = exec.captured(1).split(' ', Qt::SkipEmptyParts);

  testing::TempFolder temp;
  const fs::path home = temp.path() / "home";
  fs::create_directory(home);
  for (const bool with_xdg_data_home : {false, true}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    const fs::path data = with_xdg_data_home ? temp.path() / "data" : home / ".local" / "share";
    if (with_xdg_data_home) {
      environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(data.string()));
    } else {
      environment.remove(QStringLiteral("XDG_DATA_HOME"));
    }
    ProgramProcess program(arguments, home, environment);
    program.Start();
    const fs::path folder = data / "hakobune-okurijo";
    EXPECT_TRUE(WaitForFirstRunSettings(folder / "kankyo.txt")) << program.Errors().toStdString();
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(home / "kankyo.txt"));
    program.Stop();
  }
}

}  // namespace
}  // namespace hakobune
