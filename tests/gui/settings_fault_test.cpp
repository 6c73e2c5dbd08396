// The settings file failing under the running window: kankyo.txt made read-only, its
// folder made read-only, a folder put in its place, and a disk that is full. For each
// operation that writes the file (印刷位置登録, a font button, 登録) the window reports the
// failure by name within two seconds, kankyo.txt keeps every byte and its modification
// time, and the window goes on working: once the fault is gone the same click saves.
//
// Permissions do not hold for root, so a root test run makes the click as nobody (the
// effective user only, taken back afterwards). The full disk is a tiny tmpfs mounted over
// the working folder where mounting is allowed, and otherwise a file size limit on this
// process, which fails the write the same way.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QtTest/QTest>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "printing_cups/font_substitutions.h"
#include "settings/settings_test_support.h"
#include "ui/waybill_window.h"

namespace hakobune::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::filesystem::perms;

constexpr auto kReportLimit = std::chrono::seconds(2);

enum class Fault { ReadOnlyFile, ReadOnlyFolder, FolderInItsPlace, FullDisk };

std::string NameOf(Fault fault) {
  switch (fault) {
    case Fault::ReadOnlyFile:
      return "ReadOnlyFile";
    case Fault::ReadOnlyFolder:
      return "ReadOnlyFolder";
    case Fault::FolderInItsPlace:
      return "FolderInItsPlace";
    case Fault::FullDisk:
      return "FullDisk";
  }
  return "";
}

// Writes to files stop at `bytes` while this lives, as on a disk that is full.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, saved_.rlim_max};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ADD_FAILURE() << "cannot limit the file size";
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t old_handler_;
};

class SettingsFaultTest : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    InstallFontSubstitutions();
    printer.printers = {{u"office", u"Generic PDF", u"file:///tmp/office.pdf"}};
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
    }
    window.Load();  // writes the first-run file
    window.report_failure = [this](const QString& message) { messages << message; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(settings().c_str(), kNobody, kNobody), 0);
    }
  }

  void TearDown() override {
    if (mounted_) ::umount2(folder.path().c_str(), MNT_DETACH);
  }

  std::filesystem::path settings() const { return folder.path() / "kankyo.txt"; }

  template <typename Widget>
  Widget* Find(const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // A state of the file that any rewrite would change, and a first change of the window
  // for each operation to save (an offset, a sender name; the font button is one itself).
  FileState Prepare() {
    QTest::mouseClick(Find<QPushButton>("offset_right_button"), Qt::LeftButton);
    auto* name = Find<QLineEdit>("sender.name");
    name->setText(name->text() + QStringLiteral("佐"));
    return PlaceFile(settings(), ReadBytes(settings()));
  }

  struct Action {
    const char* name;
    std::function<void()> click;
  };
  std::vector<Action> Actions() {
    auto* save_offset = Find<QPushButton>("save_offset_button");
    auto* mincho = Find<QRadioButton>("face[1]");
    auto* register_sender = Find<QPushButton>("register_sender_button");
    return {
        {"印刷位置登録", [save_offset] { QTest::mouseClick(save_offset, Qt::LeftButton); }},
        {"ＭＳ 明朝", [mincho] { QTest::mouseClick(mincho, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"登録", [register_sender] { QTest::mouseClick(register_sender, Qt::LeftButton); }},
    };
  }

  // Sets the fault up; false when this machine cannot have it.
  bool Apply(Fault fault) {
    switch (fault) {
      case Fault::ReadOnlyFile:
        std::filesystem::permissions(settings(), perms(0444));
        return true;
      case Fault::ReadOnlyFolder:  // a writable file there is rewritten in place
        std::filesystem::permissions(folder.path(), perms(0555));
        std::filesystem::permissions(settings(), perms(0444));
        return true;
      case Fault::FolderInItsPlace:
        saved_bytes_ = ReadBytes(settings());
        std::filesystem::remove(settings());
        std::filesystem::create_directory(settings());
        return true;
      case Fault::FullDisk:
        return true;
    }
    return false;
  }

  void Remove(Fault fault) {
    switch (fault) {
      case Fault::ReadOnlyFile:
        std::filesystem::permissions(settings(), perms(0644));
        break;
      case Fault::ReadOnlyFolder:
        std::filesystem::permissions(folder.path(), perms(0755));
        std::filesystem::permissions(settings(), perms(0644));
        break;
      case Fault::FolderInItsPlace:
        std::filesystem::remove(settings());
        PlaceFile(settings(), saved_bytes_);
        if (::geteuid() == 0) {
          ASSERT_EQ(::chown(settings().c_str(), kNobody, kNobody), 0);
        }
        break;
      case Fault::FullDisk:
        break;
    }
  }

  // Makes the click with the fault in force, as the operator whom it concerns.
  void ClickUnderFault(Fault fault, const Action& action) {
    switch (fault) {
      case Fault::ReadOnlyFile:
      case Fault::ReadOnlyFolder: {
        AsNobody nobody;
        action.click();
        return;
      }
      case Fault::FolderInItsPlace:
        action.click();
        return;
      case Fault::FullDisk:
        ClickOnAFullDisk(action);
        return;
    }
  }

  // A tmpfs of a few pages over the working folder, holding kankyo.txt and a file that
  // takes the rest of its room; the folder's own content shows again once it is unmounted.
  void ClickOnAFullDisk(const Action& action) {
    const std::string bytes = ReadBytes(settings());
    if (::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=16k,mode=0755") == 0) {
      mounted_ = true;
      full_disk_kind_ = "tmpfs";
      const FileState inside = PlaceFile(settings(), bytes);
      std::ofstream filler(folder.path() / "filler", std::ios::binary);
      const std::string block(4096, 'x');
      for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) filler.flush();
      filler.close();
      action.click();
      EXPECT_EQ(StateOf(settings()), inside);
      EXPECT_EQ(FilesIn(folder.path()), 2);  // kankyo.txt and the filler, no temporary file
      ::umount2(folder.path().c_str(), MNT_DETACH);
      mounted_ = false;
      return;
    }
    full_disk_kind_ = "file size limit";
    FileSizeLimit limit(16);
    action.click();
  }

  TempFolder folder;
  RecordingPrinter printer;
  RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, settings()};
  WaybillWindow window{form};
  QStringList messages;
  std::string full_disk_kind_;

 private:
  std::string saved_bytes_;
  bool mounted_ = false;
};

TEST_P(SettingsFaultTest, ReportsTheFailureKeepsTheFileAndGoesOnWorking) {
  const Fault fault = GetParam();
  const QString no_access = QStringLiteral("ファイルにアクセスできません: kankyo.txt");
  double slowest_ms = 0;
  for (const Action& action : Actions()) {
    SCOPED_TRACE(action.name);
    const FileState before = Prepare();
    messages.clear();
    ASSERT_TRUE(Apply(fault));

    const Clock::time_point start = Clock::now();
    ClickUnderFault(fault, action);
    const Clock::duration took = Clock::now() - start;
    slowest_ms = std::max(slowest_ms, std::chrono::duration<double, std::milli>(took).count());

    EXPECT_LT(took, kReportLimit);
    EXPECT_EQ(messages, QStringList{no_access});
    if (fault == Fault::FolderInItsPlace) {
      // The folder stays a folder, and empty.
      EXPECT_TRUE(std::filesystem::is_directory(settings()));
      EXPECT_TRUE(std::filesystem::is_empty(settings()));
      Remove(fault);
    } else {
      Remove(fault);
      EXPECT_EQ(StateOf(settings()), before);
    }
    EXPECT_EQ(FilesIn(folder.path()), 1);  // no temporary file left behind
    EXPECT_TRUE(window.isVisible());

    // With the fault gone the same click saves, and nothing is reported.
    messages.clear();
    action.click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_NE(StateOf(settings()).bytes, before.bytes);
  }

  // The checks still run in the window.
  auto* postal_code = Find<QLineEdit>("destination.postal_code");
  postal_code->setText(QStringLiteral("１２３４５６７"));
  QTest::mouseClick(Find<QPushButton>("check_destination_button"), Qt::LeftButton);
  EXPECT_EQ(Find<QLabel>("preview.destination_postal_code[6]")->text(), QStringLiteral("7"));
  EXPECT_EQ(postal_code->text(), QStringLiteral("1234567"));

  std::printf("[ timing ] %s%s: slowest report %.1f ms\n", NameOf(fault).c_str(),
              full_disk_kind_.empty() ? "" : (" (" + full_disk_kind_ + ")").c_str(), slowest_ms);
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsFaultTest,
                         ::testing::Values(Fault::ReadOnlyFile, Fault::ReadOnlyFolder, Fault::FolderInItsPlace,
                                           Fault::FullDisk),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace hakobune::testing
