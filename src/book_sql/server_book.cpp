#include "book_sql/server_book.h"

#include <QTimeZone>
#include <QVariant>

namespace hakobune {

namespace {

// libpq's messages run over several lines; the window has one.
QString OneLine(const QString& text) { return text.simplified(); }

std::u16string Shown(const ServerAddress& address) {
  return QString::fromStdString(ShownPlace(address)).toStdU16String();
}

}  // namespace

ServerBook::ServerBook(const ServerAddress& address)
    : SqlBook(BookEngine::kPostgresql, QString::fromStdString(ShownPlace(address)),
              QString::fromStdString(address.schema)),
      address_(address) {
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
    return BookFailure(where + u" に接続できません: " + said.toStdU16String(), BookFault::kUnreachable);
  // The rights a desk needs are checked on opening, each missing grant named; what is left
  // here (bringing an older book up, which only the owner of its tables may do) is said as
  // the server says it.
  if (state == QLatin1String("42501")) return BookFailure(where + u" で権限がありません: " + said.toStdU16String());
  if (state == QLatin1String("55P03"))
    return BookFailure(u"ほかの端末がお届け先帳を使用中です。しばらくしてからもう一度お試しください。");
  if (state == QLatin1String("57014"))
    return BookFailure(where + u" で処理が時間内に終わらなかったため取り消しました。もう一度お試しください。");
  if (state.startsWith(QLatin1String("40")))
    return BookFailure(u"ほかの端末の変更と重なったため取り消しました。もう一度お試しください。");
  if (state == QLatin1String("53100")) return BookFailure(where + u" のディスクがいっぱいで書き込めません。");
  return BookFailure(where + u" でエラーが起きました: " + said.toStdU16String());
}

void ServerBook::CheckRights() {
  // Only the catalogs are read, which every role may, with the schema's name bound as a
  // value; the server quotes the names in the advice as it would read them back.
  QSqlQuery query(Database());
  if (!query.prepare(QStringLiteral(
          "SELECT quote_ident(current_user::text), quote_ident(wanted.name), n.oid IS NOT NULL, "
          "coalesce(has_schema_privilege(n.oid, 'USAGE'), false), coalesce(has_schema_privilege(n.oid, 'CREATE'), "
          "false), (SELECT count(*) FROM pg_catalog.pg_class c WHERE c.relnamespace = n.oid AND c.relkind IN "
          "('r', 'p')), e.oid IS NOT NULL, v.oid IS NOT NULL, has_table_privilege(e.oid, 'SELECT'), "
          "has_table_privilege(e.oid, 'INSERT'), has_table_privilege(e.oid, 'UPDATE'), "
          "has_table_privilege(e.oid, 'DELETE'), has_table_privilege(v.oid, 'SELECT'), h.oid IS NOT NULL, "
          "has_table_privilege(h.oid, 'SELECT'), has_table_privilege(h.oid, 'INSERT'), "
          "has_table_privilege(h.oid, 'UPDATE'), has_table_privilege(h.oid, 'DELETE') "
          "FROM (SELECT CAST(? AS text) AS name) wanted "
          "LEFT JOIN pg_catalog.pg_namespace n ON n.nspname = wanted.name "
          "LEFT JOIN pg_catalog.pg_class e ON e.relnamespace = n.oid AND e.relname = 'entries' "
          "LEFT JOIN pg_catalog.pg_class v ON v.relnamespace = n.oid AND v.relname = 'book_schema' "
          "LEFT JOIN pg_catalog.pg_class h ON h.relnamespace = n.oid AND h.relname = 'print_history'")))
    Throw(query.lastError());
  query.bindValue(0, SchemaName());
  if (!query.exec() || !query.next()) Throw(query.lastError());
  const QString user = query.value(0).toString(), schema = query.value(1).toString();
  const bool schema_exists = query.value(2).toBool(), usage = query.value(3).toBool(), create = query.value(4).toBool(),
             entries = query.value(6).toBool(), version = query.value(7).toBool();
  const qlonglong tables = query.value(5).toLongLong();
  QStringList table_rights;
  const char* const kTableRights[] = {"SELECT", "INSERT", "UPDATE", "DELETE"};
  for (int i = 0; i < 4; ++i)
    if (entries && !query.value(8 + i).toBool()) table_rights << QString::fromLatin1(kTableRights[i]);
  const bool read_version = !version || query.value(12).toBool();
  // The history of printed waybills, once a desk has made it: every desk prints.
  QStringList history_rights;
  for (int i = 0; i < 4; ++i)
    if (query.value(13).toBool() && !query.value(14 + i).toBool())
      history_rights << QString::fromLatin1(kTableRights[i]);
  query.finish();
  const std::u16string where = u"お届け先帳のサーバー " + Shown(address_);
  // Never a book of its own somewhere else: a schema that is not there is said, not made.
  if (!schema_exists)
    throw BookFailure(where + u" にスキーマ " + schema.toStdU16String() +
                      u" がありません。URL の schema= を確かめるか、管理者にスキーマを作ってもらってください。");

  QStringList grants;
  if (!usage) grants << QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, user);
  // No tables yet: this desk makes them, unless the schema holds other tables, which the
  // check of what the database is refuses next.
  if (!entries && !version && tables == 0 && !create)
    grants << QStringLiteral("GRANT CREATE ON SCHEMA %1 TO %2").arg(schema, user);
  if (!table_rights.isEmpty())
    grants << QStringLiteral("GRANT %1 ON %2.entries TO %3").arg(table_rights.join(u", "), schema, user);
  if (!read_version) grants << QStringLiteral("GRANT SELECT ON %1.book_schema TO %2").arg(schema, user);
  if (!history_rights.isEmpty())
    grants << QStringLiteral("GRANT %1 ON %2.print_history TO %3").arg(history_rights.join(u", "), schema, user);
  if (grants.isEmpty()) return;
  throw BookFailure(where + u" で、ユーザー " + user.toStdU16String() +
                    u" にお届け先帳を使う権限がありません。管理者に「" + grants.join(u"; ").toStdU16String() +
                    u"」を頼んでください。");
}

}  // namespace hakobune
