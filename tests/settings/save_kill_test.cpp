// Every writer of kankyo.txt and of the printers' offsets file, killed with SIGKILL at each step of its save and at
// random moments, and made to fail at each step with a full disk or a failing flush. After every kill the file holds
// the whole old or the whole new content byte for byte, start-up reads it, and what is left beside it is only what
// start-up tidies away. After every failure the operator is told and the old content is there whole.
//
// HAKOBUNE_KILLS_PER_WRITER sets the kills per writer (40 by default; 1000 for a run by
// hand), half at the steps in turn and half at random moments; HAKOBUNE_KILL_SEED the seed.
// Each writer prints where its kills landed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "settings/printer_offsets.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"
#include "settings_test_support.h"
#include "support/save_fault_hook.h"
#include "support/unicode_text.h"

namespace hakobune::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kLinkName[] = "kankyo-share.txt";  // a second name of a hard-linked kankyo.txt

// A writer of a settings file as the window runs it: `Save` brings a new form to variant 0
// or 1 of what the operator chose and runs the handler that writes the file.
struct Writer {
  const char* name;
  std::function<void(WaybillForm&, int variant)> save;
  bool first_run = false;  // writes where there was no file; its old content is no file
  bool hard_linked = false;
  // The file whose content is judged. The printers' offsets are saved after kankyo.txt,
  // which that writer's two variants leave with the same bytes, so that what start-up
  // shows depends on the judged file alone.
  const char* judged = kSettingsFileName;
};

constexpr char kOfficePrinter[] = "事務所, 2階";

std::vector<PrinterInfo> Printers() { return {{u"PDF", u"", u""}, {u"事務所, 2階", u"", u""}}; }

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"printer_choice",
       [](WaybillForm& form, int variant) {
         form.printer_list.entries = {u"PDF", u"事務所, 2階"};
         form.printer_list.list_index = variant;
         form.ChoosePrinter();
       }},
      {"offset_save",
       [](WaybillForm& form, int variant) {
         form.print_offset_twips = variant == 0 ? 28 : -56;
         form.SaveOffset();
       }},
      {"font_choice", [](WaybillForm& form, int variant) { form.ChooseFace(static_cast<std::int16_t>(variant)); }},
      {"register",
       [](WaybillForm& form, int variant) {
         form.sender.name.text = variant == 0 ? u"箱舟" : u"株式会社 箱舟運輸 営業部";
         form.sender.address.text =
             variant == 0 ? u"東京都千代田区丸の内1-1" : u"大阪府大阪市北区梅田3-1\r\n箱舟ビル 12階";
         form.RegisterSender();
       }},
      {"first_run_default", [](WaybillForm& form, int) { form.Load(); }, true},
      // The same register on a hard-linked file, which is rewritten where it stands.
      {"register_hard_linked",
       [](WaybillForm& form, int variant) {
         form.sender.name.text = variant == 0 ? u"箱舟" : u"株式会社 箱舟運輸 営業部";
         form.RegisterSender();
       },
       false, true},
      // The office printer's offset down, saved beside another printer's pair.
      {"offset_save_printers_file",
       [](WaybillForm& form, int variant) {
         form.printer_list.entries = {u"PDF", u"事務所, 2階"};
         form.chosen_printer = 1;
         form.print_offset_twips = 56;
         form.print_offset_down_twips = variant == 0 ? 28 : -84;
         form.SaveOffset();
       },
       false, false, kPrinterOffsetsFileName},
  };
  return writers;
}

long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// Runs `save` on a form of its own over `file`, as one click of the window does.
void SaveOnce(const Writer& writer, const fs::path& file, int variant) {
  RecordingPrinter printer;
  printer.printers = Printers();
  RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, file);
  writer.save(form, variant);
}

// What start-up shows from the file: the print button, the offset, the font and the boxes.
std::vector<std::u16string> StartupView(const fs::path& file) {
  RecordingPrinter printer;
  printer.printers = Printers();
  RecordingDefaultPrinter default_printer;
  WaybillForm form(printer, default_printer, file);
  form.Load();
  EXPECT_EQ(form.TakeStartupFailure(), nullptr) << "start-up could not write the default file";
  std::vector<std::u16string> view = {form.print_button.caption, form.offset_caption.caption,
                                      form.offset_down_caption.caption, form.face_name};
  for (const TextBox* box : form.SenderRecordBoxes()) view.push_back(box->text);
  for (const TextBox& box : form.destination_sizes.InOrder()) view.push_back(box.text);
  return view;
}

// One save from one content to the other, and what start-up makes of each.
struct Change {
  std::optional<std::string> old_bytes;  // nothing: no file
  std::string new_bytes;
  int variant;  // what the save chooses
  std::vector<SaveStep> steps;
  std::vector<std::u16string> old_view, new_view;
};

class SaveKillTest : public ::testing::TestWithParam<Writer> {
 protected:
  TempFolder folder;
  const fs::path settings_file = folder.path() / kSettingsFileName;
  const fs::path offsets_file = folder.path() / kPrinterOffsetsFileName;
  const fs::path file = folder.path() / GetParam().judged;
  const bool judges_offsets = file == offsets_file;

  // Puts the old content in place the way the operator's disk holds it: the file, and
  // for a hard-linked one its second name. The printers' file lies beside a kankyo.txt
  // that names the office printer with the sideways offset that both variants save.
  void Place(const std::optional<std::string>& bytes) {
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(folder.path() / kLinkName, ignored);
    if (judges_offsets) {
      SettingsItems items = FirstRunItems();
      items[0] = Utf16(kOfficePrinter);
      items[1] = u" 56";
      WriteSettingsFile(settings_file, items);
    }
    if (!bytes) return;
    WriteBytes(file, *bytes);
    if (GetParam().hard_linked) fs::create_hard_link(file, folder.path() / kLinkName);
  }

  std::string InitialBytes() const {
    return judges_offsets ? PrinterOffsetsText({{{u"PDF", {-28, 84}}}}) : FirstRunBytes();
  }

  int SettingsFilesThere() const {
    return (fs::exists(settings_file) ? 1 : 0) + (fs::exists(offsets_file) ? 1 : 0) +
           (GetParam().hard_linked && fs::exists(file) ? 1 : 0);
  }

  std::optional<std::string> Content() const {
    if (!fs::exists(file)) return std::nullopt;
    return ReadBytes(file);
  }

  // The changes a writer makes: between its two variants, there and back; for the first
  // run, from no file to the default one.
  std::vector<Change> Changes() {
    const Writer& writer = GetParam();
    std::vector<Change> changes;
    if (writer.first_run) {
      changes.push_back({std::nullopt, "", 0, {}, {}, {}});
    } else {
      Place(InitialBytes());
      SaveOnce(writer, settings_file, 0);
      const std::string a = ReadBytes(file);
      SaveOnce(writer, settings_file, 1);
      const std::string b = ReadBytes(file);
      EXPECT_NE(a, b) << "the writer's two variants write the same file";
      changes.push_back({a, b, 1, {}, {}, {}});
      changes.push_back({b, a, 0, {}, {}, {}});
    }
    for (Change& change : changes) {
      Place(change.old_bytes);
      PlanSaveFault(std::nullopt);
      SaveOnce(writer, settings_file, change.variant);
      change.steps = SaveStepsSeen();
      if (writer.first_run) change.new_bytes = ReadBytes(file);
      EXPECT_EQ(Content(), change.new_bytes) << "the same save wrote another file";
      change.new_view = StartupView(settings_file);
      Place(change.old_bytes);
      change.old_view = StartupView(settings_file);
    }
    return changes;
  }

  // Whatever is beside the settings files must be a temporary file that start-up removes
  // once it is a minute old. Returns how many there were.
  int TidyAsStartUpWould() {
    int left = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name == kSettingsFileName || name == kPrinterOffsetsFileName || name == kLinkName) continue;
      EXPECT_TRUE(settings_location::IsTempFileName(name, settings_file) ||
                  settings_location::IsTempFileName(name, offsets_file))
          << name;
      fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::minutes(2));
      ++left;
    }
    RemoveStrayTempFiles(settings_file);
    RemoveStrayTempFiles(offsets_file);
    EXPECT_EQ(FilesIn(folder.path()), SettingsFilesThere()) << "start-up leaves something behind";
    return left;
  }
};

// The tally of one writer's kills: where they landed and what they left.
struct Tally {
  std::map<int, int> at_step, at_random;  // by step number; kBetweenSaves outside any step
  int old_whole = 0, new_whole = 0, new_with_old_tail = 0, temp_files_left = 0;

  void Print(const char* writer, int kills) const {
    std::printf(
        "%s: %d kills: %d old whole, %d new whole, %d new with the old tail, %d torn or lost; "
        "%d temporary files left (all removed by start-up)\n",
        writer, kills, old_whole, new_whole, new_with_old_tail, kills - old_whole - new_whole - new_with_old_tail,
        temp_files_left);
    std::printf("  %-20s %8s %8s\n", "step", "at step", "random");
    for (int step = -1; step < kSaveStepCount; ++step) {
      const int hooked = at_step.contains(step) ? at_step.at(step) : 0;
      const int random = at_random.contains(step) ? at_random.at(step) : 0;
      if (hooked == 0 && random == 0) continue;
      const char* name = step < 0 ? "between saves" : SaveStepName(static_cast<SaveStep>(step));
      std::printf("  %-20s %8d %8d\n", name, hooked, random);
    }
  }
};

constexpr int kBetweenSaves = -1;
constexpr int kNotStarted = -2;

// A word that a child writes and its parent reads after the child is gone.
class SharedWord {
 public:
  SharedWord() {
    void* memory = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("mmap");
    word_ = new (memory) std::atomic<int>(kNotStarted);
  }
  ~SharedWord() { ::munmap(word_, sizeof(std::atomic<int>)); }
  SharedWord(const SharedWord&) = delete;
  SharedWord& operator=(const SharedWord&) = delete;
  std::atomic<int>* get() const { return word_; }

 private:
  std::atomic<int>* word_;
};

// Forks a child that runs `body` and never returns to the test.
pid_t Fork(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      body();
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  return child;
}

bool KilledBySigkill(pid_t child) {
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_P(SaveKillTest, AKillAnywhereLeavesTheOldOrTheNewFileWholeAndReadable) {
  const Writer& writer = GetParam();
  const std::vector<Change> changes = Changes();
  const int kills = static_cast<int>(EnvironmentNumber("HAKOBUNE_KILLS_PER_WRITER", 40));
  const unsigned seed = static_cast<unsigned>(EnvironmentNumber("HAKOBUNE_KILL_SEED", std::random_device{}()));
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  Tally tally;

  // What a kill left, against the changes it may have interrupted.
  auto judge = [&](const std::vector<const Change*>& candidates, const std::string& where) {
    const std::optional<std::string> now = Content();
    const Change* read_as = nullptr;
    bool as_old = false;
    for (const Change* change : candidates) {
      const std::string& new_bytes = change->new_bytes;
      const std::optional<std::string>& old_bytes = change->old_bytes;
      // Only a file rewritten where it stands, killed after its write and before its cut
      // to the new length, holds the new text followed by the end of the longer old one.
      const bool new_with_old_tail = writer.hard_linked && now && old_bytes && old_bytes->size() > new_bytes.size() &&
                                     now->starts_with(new_bytes) &&
                                     now->substr(new_bytes.size()) == old_bytes->substr(new_bytes.size());
      if (now == old_bytes) {
        ++tally.old_whole;
        read_as = change;
        as_old = true;
      } else if (now == new_bytes) {
        ++tally.new_whole;
        read_as = change;
      } else if (new_with_old_tail) {
        ++tally.new_with_old_tail;
        read_as = change;
      } else {
        continue;
      }
      break;
    }
    EXPECT_NE(read_as, nullptr) << "torn or lost after a kill " << where;
    tally.temp_files_left += TidyAsStartUpWould();
    if (read_as) {
      EXPECT_EQ(StartupView(settings_file), as_old ? read_as->old_view : read_as->new_view) << where;
    }
  };

  // Half the kills at the steps of a save in turn, over both directions of the change.
  // Never fewer than one kill at every step of each direction, however many steps the
  // writer's saves take (the printers' file is saved after kankyo.txt: twice the steps).
  std::size_t most_steps = 0;
  for (const Change& change : changes) most_steps = std::max(most_steps, change.steps.size());
  const int at_steps = std::max(kills / 2, static_cast<int>(changes.size() * most_steps));
  const int all_kills = at_steps + (kills - kills / 2);
  for (int kill = 0; kill < at_steps && !HasFailure(); ++kill) {
    const Change& change = changes[static_cast<std::size_t>(kill) % changes.size()];
    const int step_number = kill / static_cast<int>(changes.size()) % static_cast<int>(change.steps.size());
    Place(change.old_bytes);
    const pid_t child = Fork([&] {
      PlanSaveFault(SaveFault{step_number, FaultAction::kKill});
      SaveOnce(writer, settings_file, change.variant);
    });
    ASSERT_TRUE(KilledBySigkill(child)) << "the save ended before its step " << step_number;
    ++tally.at_step[static_cast<int>(change.steps[static_cast<std::size_t>(step_number)])];
    judge({&change}, std::string("before ") + SaveStepName(change.steps[static_cast<std::size_t>(step_number)]));
  }

  // The other half at a random moment of a child that saves the two variants in turn,
  // waited for in microseconds over a few saves' time, so the kills land all over them.
  const auto started = std::chrono::steady_clock::now();
  constexpr int kTimedSaves = 10;
  for (int i = 0; i < kTimedSaves; ++i) {
    const Change& change = changes[static_cast<std::size_t>(i) % changes.size()];
    Place(change.old_bytes);
    SaveOnce(writer, settings_file, change.variant);
  }
  const auto save_time =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / kTimedSaves;
  std::uniform_int_distribution<long> delay_us(0, std::max<long>(200, 4 * save_time.count()));
  SharedWord step;
  for (int kill = at_steps; kill < all_kills && !HasFailure(); ++kill) {
    Place(changes[0].old_bytes);
    step.get()->store(kNotStarted);
    const pid_t child = Fork([&] {
      ShowSaveStepsIn(step.get());
      for (int round = 0;; ++round) {
        const Change& change = changes[static_cast<std::size_t>(round) % changes.size()];
        if (writer.first_run) Place(std::nullopt);
        step.get()->store(kBetweenSaves);
        PlanSaveFault(std::nullopt);
        SaveOnce(writer, settings_file, change.variant);
      }
    });
    int status = 0;
    while (step.get()->load() == kNotStarted && ::waitpid(child, &status, WNOHANG) == 0) std::this_thread::yield();
    ASSERT_NE(step.get()->load(), kNotStarted) << "the saving child ended before its first save";
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    ASSERT_TRUE(KilledBySigkill(child));
    const int landed = step.get()->load();
    ++tally.at_random[landed];
    std::vector<const Change*> candidates;
    for (const Change& change : changes) candidates.push_back(&change);
    judge(candidates,
          std::string("at random in ") + (landed < 0 ? "between saves" : SaveStepName(static_cast<SaveStep>(landed))));
  }
  tally.Print(writer.name, all_kills);
  EXPECT_EQ(tally.old_whole + tally.new_whole + tally.new_with_old_tail, all_kills);
  EXPECT_GT(tally.old_whole, 0);
  EXPECT_GT(tally.new_whole, 0);
}

// A full disk at every step, and a failing flush at every flush: the save fails with a
// failure that the window names, and the old content is there whole with nothing beside
// it. Only the flush of the folder comes after the rename, when the new file is complete;
// the save passes over its failure, since no old content is left to go back to. The first
// start saves twice, the default file and then the font it selects; start-up passes over
// a failure of the second, which leaves the default file whole.
TEST_P(SaveKillTest, AStepThatFailsIsReportedAndLeavesTheOldFileWhole) {
  const Writer& writer = GetParam();
  for (const Change& change : Changes()) {
    bool first_save_done = false;
    for (std::size_t number = 0; number < change.steps.size(); ++number) {
      const SaveStep step = change.steps[number];
      const bool in_a_later_save = first_save_done;
      first_save_done = first_save_done || step == SaveStep::kSyncFolder;
      std::vector<int> errors = {ENOSPC};
      if (IsSyncStep(step)) errors.push_back(EIO);
      for (int error : errors) {
        SCOPED_TRACE(std::string(SaveStepName(step)) + " fails with " + std::to_string(error));
        Place(change.old_bytes);
        PlanSaveFault(SaveFault{static_cast<int>(number), FaultAction::kFail, error});
        RecordingPrinter printer;
        printer.printers = Printers();
        RecordingDefaultPrinter default_printer;
        WaybillForm form(printer, default_printer, settings_file);
        std::shared_ptr<const Failure> failure;
        try {
          writer.save(form, change.variant);
          failure = form.TakeStartupFailure();
        } catch (const Failure& thrown) {
          failure = thrown.Clone();
        }
        PlanSaveFault(std::nullopt);
        if (step == SaveStep::kSyncFolder || (writer.first_run && in_a_later_save)) {
          EXPECT_EQ(failure, nullptr);
          EXPECT_EQ(Content(), change.new_bytes);
        } else {
          ASSERT_NE(failure, nullptr) << "a failed step reported as success";
          EXPECT_EQ(failure->code(), FailureCode::NoAccess);
          // The message names the file that could not be saved: kankyo.txt, or the
          // printers' file, which is saved after it.
          const fs::path failed = judges_offsets && in_a_later_save ? offsets_file : settings_file;
          const std::u16string message = SettingsFailureMessage(*failure, settings_file);
          EXPECT_NE(message.find(Utf16(failed.filename().string())), std::u16string::npos) << Utf8(message);
          EXPECT_EQ(Content(), change.old_bytes);
        }
        EXPECT_EQ(FilesIn(folder.path()), SettingsFilesThere()) << "a temporary file is left";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, SaveKillTest, ::testing::ValuesIn(Writers()),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hakobune::testing
