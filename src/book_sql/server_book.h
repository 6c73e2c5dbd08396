#pragma once
// The destination book on a PostgreSQL server, shared by the desks of an office: the same
// tables and statements as the file book, through Qt's QPSQL driver. The password is never
// ours to hold: libpq reads ~/.pgpass or PGPASSWORD itself.
#include "book/server_address.h"
#include "book_sql/sql_book.h"

namespace hakobune {

class ServerBook : public SqlBook {
 public:
  // Connects and creates the tables on first use; throws BookFailure with one line for the
  // operator when the server cannot be reached, refuses the login, or withholds a right.
  explicit ServerBook(const ServerAddress& address);

 protected:
  void Connect() override;
  BookFailure FailureOf(const QSqlError& error) const override;
  void CheckRights() override;

 private:
  ServerAddress address_;
};

}  // namespace hakobune
