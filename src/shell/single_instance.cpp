#include "shell/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include "settings/settings_folder.h"

namespace hakobune {

namespace {

constexpr char kRaiseRequest[] = "raise\n";
constexpr char kRaisedAnswer[] = "raised\n";
// The owner listens just after it takes the lock; a start that comes in between waits
// this long for it.
constexpr int kAnswerWaitMs = 5000;

}  // namespace

QString SingleInstance::ServerName(const QString& folder) {
  QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty()) canonical = QDir(folder).absolutePath();
  const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
  // In the user's own runtime folder rather than /tmp: no other user can put a socket of
  // that name there first.
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(kUserFolderName), QString::fromLatin1(hash));
  return runtime.isEmpty() ? name : runtime + u'/' + name;
}

SingleInstance::SingleInstance(const QString& folder)
    : server_name_(ServerName(folder)), lock_(QDir(folder).filePath(QString::fromLatin1(kLockFileName))) {
  // The window stays open for days; only a dead owner makes the lock stale, never its age.
  lock_.setStaleLockTime(0);
}

SingleInstance::Claim SingleInstance::ClaimFolder() {
  if (lock_.tryLock(0)) {
    Listen();
    return Claim::kOwner;
  }
  if (lock_.error() != QLockFile::LockFailedError) return Claim::kUnguarded;
  if (AskOwnerToRaise()) return Claim::kRaisedOther;
  // A run killed between making the lock file and writing itself into it leaves a lock that
  // names no process, which Qt never counts as stale. A living owner writes its name at
  // once and answers within the wait above; this one did neither.
  qint64 pid = 0;
  QString host, application;
  if (!lock_.getLockInfo(&pid, &host, &application) && lock_.removeStaleLockFile() && lock_.tryLock(0)) {
    Listen();
    return Claim::kOwner;
  }
  return Claim::kBusy;
}

void SingleInstance::Listen() {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left by a run that crashed; the lock says no run uses it.
  QLocalServer::removeServer(server_name_);
  if (!server_.listen(server_name_)) return;  // the folder stays guarded; later starts just end
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
        if (!peer->canReadLine()) return;
        if (peer->readLine() == kRaiseRequest && raise_) raise_();
        peer->write(kRaisedAnswer);
        peer->disconnectFromServer();
      });
    }
  });
}

bool SingleInstance::AskOwnerToRaise() const {
  const QDeadlineTimer deadline(kAnswerWaitMs);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(server_name_);
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
      socket.write(kRaiseRequest);
      while (!socket.canReadLine() && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      }
      return socket.canReadLine() && socket.readLine() == kRaisedAnswer;
    }
    QThread::msleep(100);
  }
  return false;
}

void RaiseWindow(QWidget& window) {
  window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace hakobune
