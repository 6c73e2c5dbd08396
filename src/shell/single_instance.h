#pragma once
// One running window per settings folder: two windows writing one kankyo.txt would race.
// A lock file beside kankyo.txt decides which run owns the folder; the owner listens on a
// local socket named after the folder, and a later start on the same folder asks it to raise
// its window and ends. A lock left by a run that crashed is taken over.
#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>

class QWidget;

namespace hakobune {

inline constexpr char kLockFileName[] = "kankyo.txt.lock";

class SingleInstance {
 public:
  // `folder`: the folder that holds kankyo.txt.
  explicit SingleInstance(const QString& folder);

  enum class Claim {
    kOwner,        // this run owns the folder
    kUnguarded,    // the folder takes no lock file (not writable), so kankyo.txt cannot be written either
    kRaisedOther,  // another run owns it and has raised its window
    kBusy,         // another run owns it and did not answer
  };
  Claim ClaimFolder();

  // What the owner does when a later start asks it to show itself.
  void OnRaiseRequest(std::function<void()> raise) { raise_ = std::move(raise); }

  // The socket's name for a folder: from its canonical path, hashed, so that any spelling
  // of the folder (relative, through a link) meets the same owner.
  static QString ServerName(const QString& folder);

 private:
  void Listen();
  bool AskOwnerToRaise() const;

  QString server_name_;
  QLockFile lock_;
  QLocalServer server_;
  std::function<void()> raise_;
};

// Brings a window back from the task bar and in front of the others.
void RaiseWindow(QWidget& window);

}  // namespace hakobune
