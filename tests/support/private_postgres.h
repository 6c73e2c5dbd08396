#pragma once
// A private PostgreSQL 15 server for the tests of the server book, through
// scripts/private-postgres.sh: a cluster under /tmp reached only through its Unix socket,
// run by an unprivileged user, stopped by its PID.
//
// PrivatePostgres::Shared() is the test command's server when HAKOBUNE_TEST_POSTGRES_DIR
// names it (then it must work: a missing server is a failure there, not a skip), otherwise
// one the test program starts on first use and stops when it ends. A test that stops and
// starts the server makes its own with PrivatePostgres(Own{}).
//
// Every book a test opens is a new database owned by the login role "desk", whose password
// reaches libpq through PGPASSWORD as at a desk; the superuser "hakobune_admin" logs in
// through the socket without one and is used only by the tests themselves.
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "book/server_address.h"
#include "support/private_cupsd.h"

namespace hakobune::testing {

inline constexpr char kDeskRole[] = "desk";
inline constexpr char kDeskPassword[] = "desk-secret-7Qz";

class PrivatePostgres {
 public:
  struct Own {};

  // The shared server, or null with `why_not` set when this machine cannot run one.
  static PrivatePostgres* Shared(std::string& why_not) {
    static std::string reason;
    static std::unique_ptr<PrivatePostgres> server = [] {
      const char* dir = std::getenv("HAKOBUNE_TEST_POSTGRES_DIR");
      if (!Available(reason)) {
        if (dir && *dir) throw std::runtime_error("HAKOBUNE_TEST_POSTGRES_DIR is set but " + reason);
        return std::unique_ptr<PrivatePostgres>();
      }
      return dir && *dir ? std::unique_ptr<PrivatePostgres>(new PrivatePostgres(std::filesystem::path(dir)))
                         : std::make_unique<PrivatePostgres>(Own{});
    }();
    why_not = reason;
    return server.get();
  }

  static bool Available(std::string& why_not) {
    if (!std::filesystem::exists("/usr/lib/postgresql/15/bin/postgres")) {
      why_not = "PostgreSQL 15 is not installed (Debian package postgresql-15)";
      return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
      why_not = "Qt's QPSQL driver is not installed (Debian package libqt6sql6-psql)";
      return false;
    }
    return true;
  }

  explicit PrivatePostgres(Own) : own_(true) {
    char pattern[] = "/tmp/hakobune-pg-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot create a folder for the server");
    dir_ = pattern;
    Start();
  }
  ~PrivatePostgres() {
    if (!own_) return;
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  PrivatePostgres(const PrivatePostgres&) = delete;
  PrivatePostgres& operator=(const PrivatePostgres&) = delete;

  void Start() { Script("start"); }
  void Stop() { Script("stop"); }

  std::filesystem::path SocketFolder() const { return dir_ / "socket"; }

  // A new, empty database for one book, owned by `role`; PGPASSWORD holds the role's
  // password from then on.
  ServerAddress NewBook(const char* role = kDeskRole) {
    static int count = 0;
    const std::string name = "book_" + std::to_string(getpid()) + "_" + std::to_string(++count);
    // Test programs run side by side on one server: two making their first book at once both
    // find the role missing, and the second's CREATE ROLE fails on the first's, as a
    // duplicate or, mid-commit, on the catalogue's unique index.
    AdminSql("postgres", "DO $$ BEGIN CREATE ROLE " + std::string(role) + " LOGIN PASSWORD '" + kDeskPassword +
                             "'; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$");
    AdminSql("postgres", "CREATE DATABASE " + name + " OWNER " + kDeskRole + " TEMPLATE template0");
    setenv("PGPASSWORD", kDeskPassword, 1);
    return {role, SocketFolder().string(), "", name, ""};
  }

  // The URL of a book, as a desk would give it to --book.
  static std::string Url(const ServerAddress& address) {
    std::string host;
    for (char c : address.host) host += c == '/' ? std::string("%2F") : std::string(1, c);
    return "postgresql://" + address.user + "@" + host + "/" + address.database;
  }

  // Runs statements as the superuser on `database`; the result of the last, first column.
  QVariant AdminSql(const std::string& database, const std::string& sql) {
    const QString name = QStringLiteral("test-admin");
    QVariant result;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
      db.setHostName(QString::fromStdString(SocketFolder().string()));
      db.setUserName(QStringLiteral("hakobune_admin"));
      db.setDatabaseName(QString::fromStdString(database));
      if (!db.open()) throw std::runtime_error("admin login: " + db.lastError().text().toStdString());
      QSqlQuery query(db);
      if (!query.exec(QString::fromStdString(sql)))
        throw std::runtime_error(sql + ": " + query.lastError().text().toStdString());
      if (query.next()) result = query.value(0);
    }
    QSqlDatabase::removeDatabase(name);
    return result;
  }

 private:
  explicit PrivatePostgres(std::filesystem::path dir) : dir_(std::move(dir)), own_(false) {}

  void Script(const char* command) {
    const ProgramResult result =
        RunProgram({"/bin/sh", std::string(HAKOBUNE_SOURCE_DIR) + "/scripts/private-postgres.sh", command,
                    dir_.string(), std::to_string(getpid())});
    if (result.exit_code != 0) throw std::runtime_error(std::string("private-postgres.sh ") + command + " failed");
  }

  std::filesystem::path dir_;
  bool own_;
};

}  // namespace hakobune::testing
