#pragma once
// The built program, started as its own process offscreen, with its arguments, working
// folder and environment, for tests of what it does as a whole.
#include <grp.h>
#include <unistd.h>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest/QTest>

#include <filesystem>

namespace hakobune::testing {

class ProgramProcess {
 public:
  explicit ProgramProcess(const QStringList& arguments, const std::filesystem::path& working_folder = {},
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcessEnvironment offscreen = environment;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessEnvironment(offscreen);
    if (!working_folder.empty()) process_.setWorkingDirectory(QString::fromStdString(working_folder.string()));
    process_.setProgram(QStringLiteral(HAKOBUNE_PROGRAM));
    process_.setArguments(arguments);
  }
  ~ProgramProcess() { Kill(); }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  // Under root the program runs as nobody, so that file permissions hold as for an operator.
  void RunAsNobody() {
    process_.setChildProcessModifier([] {
      if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(126);
    });
  }

  void Start() { process_.start(); }

  // Waits for the program to end by itself, running this process's event loop meanwhile.
  // The exit code, or -1 when it is still running (or crashed).
  int WaitForExit(int milliseconds = 20000) {
    if (!QTest::qWaitFor([this] { return process_.state() == QProcess::NotRunning; }, milliseconds)) return -1;
    if (process_.exitStatus() != QProcess::NormalExit) return -1;
    return process_.exitCode();
  }
  // Runs the program to its end; for the command lines that end it at once.
  int Run() {
    Start();
    return WaitForExit();
  }

  bool Running() const { return process_.state() != QProcess::NotRunning; }
  void Kill() {
    if (!Running()) return;
    process_.kill();
    process_.waitForFinished(5000);
  }
  void Stop() {
    if (!Running()) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) Kill();
  }
  QString Output() { return QString::fromUtf8(process_.readAllStandardOutput()); }
  QString Errors() { return QString::fromUtf8(process_.readAllStandardError()); }

 private:
  QProcess process_;
};

}  // namespace hakobune::testing
