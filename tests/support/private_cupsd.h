#pragma once
// A private CUPS daemon for the print tests, through scripts/private-cupsd.sh, so that the
// tests never see the machine's printers nor change the user's default printer.
//
// PrivateCupsd::Get() starts one daemon for the test program on first use, in a folder of
// its own, and stops it by its PID when the program ends (and, should the program die
// first, the script's watcher stops it). When HAKOBUNE_CUPSD_DIR names a folder where the
// test command has already started the daemon, that daemon is used and left running.
// Either way the process gets CUPS_SERVER set to the daemon's socket and a HOME of its
// own, so that lpoptions and the default printer are private to it, and every queue a
// test adds carries the process's id, so test programs running side by side on one daemon
// do not meet.
//
// Call Get() before anything else in the process uses CUPS: libcups keeps the HOME it saw
// first. Programs are run with fork and exec and fixed arguments; no shell sees a name.
#include <cups/cups.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace hakobune::testing {

struct ProgramResult {
  int exit_code = -1;
  std::string output;  // standard output; standard error goes to the test's own
};

// Runs `arguments[0]` (an absolute path) with the process's environment and waits for it.
inline ProgramResult RunProgram(const std::vector<std::string>& arguments) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipe_ends[1]);
  ProgramResult result;
  char buffer[4096];
  ssize_t count;
  while ((count = read(pipe_ends[0], buffer, sizeof buffer)) > 0)
    result.output.append(buffer, static_cast<std::size_t>(count));
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// One paper size of a test queue's PPD, in points: the sheet and its ImageableArea, whose
// corners are measured from the sheet's lower-left corner as a PPD gives them.
struct TestPaper {
  std::string name;
  double width, height;
  double left, bottom, right, top;
  double PrintableTop() const { return height - top; }
};

class PrivateCupsd {
 public:
  static PrivateCupsd& Get() {
    static PrivateCupsd daemon;
    return daemon;
  }

  const std::filesystem::path& Folder() const { return folder_; }

  // A queue name private to this process.
  std::string QueueName(const std::string& base) const { return base + "_p" + std::to_string(getpid()); }

  // Adds (or replaces) the queue QueueName(base), accepting and enabled, whose jobs are
  // written unchanged to CaptureFile(base); its make and model is `make_and_model`.
  void AddCaptureQueue(const std::string& base, const std::string& make_and_model = "Hakobune PDF Capture") {
    const std::string name = QueueName(base);
    const std::filesystem::path ppd = folder_ / (name + ".ppd");
    WritePpd(ppd, make_and_model);
    Run({"/usr/sbin/lpadmin", "-p", name, "-E", "-v", "file://" + CaptureFile(base).string(), "-P", ppd.string()});
    std::filesystem::remove(ppd);  // the daemon keeps its own copy
    queues_.push_back(base);
  }
  // Adds (or replaces) the queue QueueName(base) as a driverless PDF printer's queue is
  // set up: a job goes through CUPS's normal pdftopdf filter, and what pdftopdf makes of it
  // is written to CaptureFile(base). Its PPD offers `papers`, the first as the default.
  void AddFilteringQueue(const std::string& base, const std::vector<TestPaper>& papers) {
    const std::string name = QueueName(base);
    const std::filesystem::path ppd = folder_ / (name + ".ppd");
    std::ofstream(ppd) << FilteringPpd(papers);
    Run({"/usr/sbin/lpadmin", "-p", name, "-E", "-v", "file://" + CaptureFile(base).string(), "-P", ppd.string()});
    std::filesystem::remove(ppd);
    queues_.push_back(base);
  }
  // Adds (or replaces) the raw queue QueueName(base): no PPD and no filter (so nothing
  // reaches a capture file either).
  void AddRawQueue(const std::string& base) {
    Run({"/usr/sbin/lpadmin", "-p", QueueName(base), "-E", "-v", "file://" + CaptureFile(base).string()});
    queues_.push_back(base);
  }
  // Makes `paper` (a PageSize of the queue's PPD) the queue's default, as an administrator
  // would with lpadmin.
  void SetDefaultPaper(const std::string& base, const std::string& paper) {
    Run({"/usr/sbin/lpadmin", "-p", QueueName(base), "-o", "PageSize=" + paper});
  }
  // What the daemon logged for the last job queued on QueueName(base) (the daemon logs at
  // debug level, so the filters' own messages are there).
  std::vector<std::string> LastJobLog(const std::string& base) const {
    std::ifstream log(folder_ / "log" / "error_log");
    const std::string queued_here = "Queued on \"" + QueueName(base) + "\"";
    std::string last_job;
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
      const std::size_t at = line.find("[Job ");
      if (at == std::string::npos) continue;
      const std::string job = line.substr(at, line.find(']', at) - at + 1);
      if (line.find(queued_here) != std::string::npos) {
        last_job = job;
        lines.clear();
      }
      if (job == last_job) lines.push_back(line);
    }
    return lines;
  }
  void RemoveQueue(const std::string& base) { Run({"/usr/sbin/lpadmin", "-x", QueueName(base)}); }
  void RejectJobs(const std::string& base) { Run({"/usr/sbin/cupsreject", QueueName(base)}); }

  std::filesystem::path CaptureFile(const std::string& base) const {
    return folder_ / "capture" / (QueueName(base) + ".pdf");
  }

  // Waits until the queue has no job left and its capture file holds a document; false
  // after `limit`.
  bool WaitForCapture(const std::string& base, std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const std::string name = QueueName(base);
    while (std::chrono::steady_clock::now() < deadline) {
      cups_job_t* jobs = nullptr;
      const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
      cupsFreeJobs(active, jobs);
      std::error_code error;
      if (active == 0 && std::filesystem::file_size(CaptureFile(base), error) > 0 && !error) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // The title the last job queued on QueueName(base) was given, as its filters were handed
  // it (the daemon keeps no history of finished jobs).
  std::string LastJobTitle(const std::string& base) const {
    const std::string argument = "argv[3]=\"";
    for (const std::string& line : LastJobLog(base)) {
      const std::size_t at = line.find(argument);
      if (at != std::string::npos) return line.substr(at + argument.size(), line.rfind('"') - at - argument.size());
    }
    return {};
  }

  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

 private:
  PrivateCupsd() {
    const char* shared = std::getenv("HAKOBUNE_CUPSD_DIR");
    own_daemon_ = !(shared && *shared);
    if (own_daemon_) {
      // Under /tmp rather than TMPDIR: a unix socket's path may not exceed 107 bytes.
      folder_ = MakeTemporaryFolder("/tmp/hakobune-cupsd-XXXXXX");
      Run({"/bin/sh", Script(), "start", folder_.string(), std::to_string(getpid())});
    } else {
      folder_ = shared;
    }
    // libcups reads HOME once, when a thread first calls it: set it before anything else.
    home_ = MakeTemporaryFolder(folder_ / "home-XXXXXX");
    setenv("HOME", home_.c_str(), 1);
    setenv("CUPS_SERVER", (folder_ / "socket" / "cups.sock").c_str(), 1);
    cupsSetServer(nullptr);  // forget any server libcups took from the environment before
    // Another queue named by these would be taken in place of the user's default.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
  }

  ~PrivateCupsd() {
    try {
      if (own_daemon_) {
        Run({"/bin/sh", Script(), "stop", folder_.string()});
        std::filesystem::remove_all(folder_);
      } else {
        for (const std::string& base : queues_) {
          RunProgram({"/usr/sbin/lpadmin", "-x", QueueName(base)});
          std::filesystem::remove(CaptureFile(base));
        }
        std::filesystem::remove_all(home_);
      }
    } catch (...) {
    }
  }

  static std::string Script() { return std::string(HAKOBUNE_SOURCE_DIR) + "/scripts/private-cupsd.sh"; }

  static std::filesystem::path MakeTemporaryFolder(const std::filesystem::path& pattern) {
    std::string text = pattern.string();
    if (!mkdtemp(text.data())) throw std::runtime_error("cannot create " + text);
    return text;
  }

  static void Run(const std::vector<std::string>& arguments) {
    const ProgramResult result = RunProgram(arguments);
    if (result.exit_code != 0) throw std::runtime_error(arguments[0] + " " + arguments[1] + " failed");
  }

  // The script's pass-through PPD under another make and model.
  void WritePpd(const std::filesystem::path& path, const std::string& make_and_model) const {
    std::ifstream source(folder_ / "capture.ppd");
    std::stringstream text;
    text << source.rdbuf();
    std::string ppd = text.str();
    const std::string model = "Hakobune PDF Capture";
    for (std::size_t at = ppd.find(model); at != std::string::npos; at = ppd.find(model, at + make_and_model.size()))
      ppd.replace(at, model.size(), make_and_model);
    std::ofstream(path) << ppd;
  }

  static std::string FilteringPpd(const std::vector<TestPaper>& papers) {
    std::ostringstream ppd;
    ppd << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"FILTER.PPD\"\n*Manufacturer: \"Hakobune\"\n"
           "*Product: \"(Filtering Capture)\"\n*ModelName: \"Hakobune Filtering Capture\"\n"
           "*ShortNickName: \"Hakobune Filtering Capture\"\n*NickName: \"Hakobune Filtering Capture\"\n"
           "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n"
           "*FileSystem: False\n"
           // The printer takes pdftopdf's output as it is, as a PDF printer's PPD says.
           "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n";
    char number[64];
    auto points = [&number](double value) {
      std::snprintf(number, sizeof number, "%.2f", value);
      return std::string(number);
    };
    for (const char* keyword : {"PageSize", "PageRegion"}) {
      ppd << "*OpenUI *" << keyword << "/Media Size: PickOne\n*OrderDependency: 10 AnySetup *" << keyword
          << "\n*Default" << keyword << ": " << papers.front().name << "\n";
      for (const TestPaper& paper : papers)
        ppd << "*" << keyword << " " << paper.name << "/" << paper.name << ": \"<</PageSize[" << points(paper.width)
            << " " << points(paper.height) << "]/ImagingBBox null>>setpagedevice\"\n";
      ppd << "*CloseUI: *" << keyword << "\n";
    }
    ppd << "*DefaultImageableArea: " << papers.front().name << "\n";
    for (const TestPaper& paper : papers)
      ppd << "*ImageableArea " << paper.name << "/" << paper.name << ": \"" << points(paper.left) << " "
          << points(paper.bottom) << " " << points(paper.right) << " " << points(paper.top) << "\"\n";
    ppd << "*DefaultPaperDimension: " << papers.front().name << "\n";
    for (const TestPaper& paper : papers)
      ppd << "*PaperDimension " << paper.name << "/" << paper.name << ": \"" << points(paper.width) << " "
          << points(paper.height) << "\"\n";
    return ppd.str();
  }

  bool own_daemon_ = true;
  std::filesystem::path folder_;
  std::filesystem::path home_;
  std::vector<std::string> queues_;
};

// While it lives, libcups in this process is pointed at a socket where nothing listens, as
// when the daemon is not running; the server in force before is back afterwards. Take
// PrivateCupsd::Get() first, so that the server given back is the private daemon.
class UnreachableCups {
 public:
  UnreachableCups() : folder_(MakeFolder()) {
    const char* server = std::getenv("CUPS_SERVER");
    had_server_ = server != nullptr;
    if (server) server_ = server;
    setenv("CUPS_SERVER", (folder_ / "nobody.sock").c_str(), 1);
    cupsSetServer(nullptr);
  }
  ~UnreachableCups() {
    if (had_server_)
      setenv("CUPS_SERVER", server_.c_str(), 1);
    else
      unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  UnreachableCups(const UnreachableCups&) = delete;
  UnreachableCups& operator=(const UnreachableCups&) = delete;

 private:
  static std::filesystem::path MakeFolder() {
    std::string pattern = "/tmp/hakobune-nocups-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    return pattern;
  }

  std::filesystem::path folder_;
  bool had_server_ = false;
  std::string server_;
};

}  // namespace hakobune::testing
