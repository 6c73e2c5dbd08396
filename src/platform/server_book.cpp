#include "platform/server_book.h"

#include <QTimeZone>
#include <QVariant>

#include "platform/qt_text.h"

namespace hakobune {

namespace {

// libpq's messages run over several lines; the window has one.
QString OneLine(const QString& text) { return text.simplified(); }

std::u16string Shown(const ServerAddress& address) { return FromQString(QString::fromStdString(ShownPlace(address))); }

}  // namespace

ServerBook::ServerBook(const ServerAddress& address)
    : SqlBook(BookEngine::kPostgresql, QString::fromStdString(ShownPlace(address))), address_(address) {
  Open();
}

void ServerBook::Connect() {
  QSqlDatabase db = Database();
  if (!db.isValid())
    throw BookFailure(u"PostgreSQL のドライバーが見つかりません（libqt6sql6-psql を入れてください）。");
  db.setHostName(QString::fromStdString(address_.host));
  if (!address_.port.empty()) db.setPort(std::stoi(address_.port));
  db.setUserName(QString::fromStdString(address_.user));
  db.setDatabaseName(QString::fromStdString(address_.database));
  // No password is set: libpq takes it from ~/.pgpass or PGPASSWORD. A server that does
  // not answer, or a network that drops, ends a wait after seconds rather than freezing
  // the desk.
  QString options = QStringLiteral(
      "connect_timeout=5;keepalives_idle=10;keepalives_interval=5;keepalives_count=3;tcp_user_timeout=15000;"
      "application_name=hakobune-okurijo");
  if (!address_.sslmode.empty()) options += QStringLiteral(";sslmode=") + QString::fromStdString(address_.sslmode);
  db.setConnectOptions(options);
  if (!db.open()) Throw(db.lastError());
  // Dates are written in the desk's local time, as the file book writes them.
  QSqlQuery zone(db);
  zone.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)"));
  zone.bindValue(0, QString::fromUtf8(QTimeZone::systemTimeZoneId()));
  zone.exec();  // a zone the server does not know leaves the server's own
  // No desk waits without end: a lock another desk holds is waited for a few seconds (an
  // import says longer for itself), and a desk that stalls inside a transaction (a laptop
  // suspended half way) is cut off by the server, so that its locks go.
  QSqlQuery limits(db);
  for (const char* sql :
       {"SET lock_timeout = '5s'", "SET statement_timeout = '120s'", "SET idle_in_transaction_session_timeout = '60s'"})
    if (!limits.exec(QString::fromLatin1(sql))) Throw(limits.lastError());
}

BookFailure ServerBook::FailureOf(const QSqlError& error) const {
  const QString state = error.nativeErrorCode();
  const QString said = OneLine(error.databaseText().isEmpty() ? error.text() : error.databaseText());
  const std::u16string where = u"お届け先帳のサーバー " + Shown(address_);
  // No SQLSTATE at all: the connection itself failed.
  if (error.type() == QSqlError::ConnectionError || state.isEmpty() || state.startsWith(QLatin1String("08")) ||
      state.startsWith(QLatin1String("57P")))
    return BookFailure(where + u" に接続できません: " + FromQString(said), BookFault::kUnreachable);
  if (state == QLatin1String("42501"))
    return BookFailure(where + u" で権限がありません: " + FromQString(said) +
                       u"。お届け先帳の表を作るには、管理者が「GRANT CREATE ON SCHEMA public TO " +
                       FromQString(QString::fromStdString(address_.user)) + u"」を実行します。");
  if (state == QLatin1String("55P03"))
    return BookFailure(u"ほかの端末がお届け先帳を使用中です。しばらくしてからもう一度お試しください。");
  if (state == QLatin1String("57014"))
    return BookFailure(where + u" で処理が時間内に終わらなかったため取り消しました。もう一度お試しください。");
  if (state.startsWith(QLatin1String("40")))
    return BookFailure(u"ほかの端末の変更と重なったため取り消しました。もう一度お試しください。");
  if (state == QLatin1String("53100")) return BookFailure(where + u" のディスクがいっぱいで書き込めません。");
  return BookFailure(where + u" でエラーが起きました: " + FromQString(said));
}

void ServerBook::CheckRights() {
  QSqlQuery query(Database());
  if (!query.exec(QStringLiteral(
          "SELECT current_user, has_table_privilege('entries', 'SELECT'), has_table_privilege('entries', 'INSERT'), "
          "has_table_privilege('entries', 'UPDATE'), has_table_privilege('entries', 'DELETE'), "
          "has_sequence_privilege(pg_get_serial_sequence('entries', 'id'), 'USAGE'), "
          "has_table_privilege('book_schema', 'SELECT')")) ||
      !query.next())
    Throw(query.lastError());
  const QString user = query.value(0).toString();
  QStringList missing;
  const char* const kTableRights[] = {"SELECT", "INSERT", "UPDATE", "DELETE"};
  for (int i = 0; i < 4; ++i)
    if (!query.value(1 + i).toBool()) missing << QString::fromLatin1(kTableRights[i]);
  QStringList grants;
  if (!missing.isEmpty()) grants << QStringLiteral("GRANT %1 ON entries TO %2").arg(missing.join(u", "), user);
  if (!query.value(5).toBool())
    grants << QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO %2").arg(QStringLiteral("entries_id_seq"), user);
  if (!query.value(6).toBool()) grants << QStringLiteral("GRANT SELECT ON book_schema TO %1").arg(user);
  if (grants.isEmpty()) return;
  throw BookFailure(u"お届け先帳のサーバー " + Shown(address_) + u" で、ユーザー " + FromQString(user) +
                    u" にお届け先帳を使う権限がありません。管理者に「" + FromQString(grants.join(u"; ")) +
                    u"」を頼んでください。");
}

}  // namespace hakobune
