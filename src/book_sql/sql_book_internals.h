#pragma once
// What the files of SqlBook share: the transaction and the guard around each action.
#include "book_sql/sql_book.h"

namespace hakobune {

// Rolls back unless committed, so a failure half way leaves the book as it was.
class BookTransaction {
 public:
  explicit BookTransaction(SqlBook& book) : book_(book), db_(book.Database()) {
    if (!db_.transaction()) book_.Throw(db_.lastError());
    book_.begun_ = true;
  }
  ~BookTransaction() {
    if (!committed_) db_.rollback();
  }
  void Commit() {
    if (!db_.commit()) {
      const BookFailure failure = book_.FailureOf(db_.lastError());
      // The server may have kept the change before the connection broke: neither "kept"
      // nor "not kept" would be true, and a change made again could be made twice.
      if (failure.fault() == BookFault::kUnreachable) throw BookFailure(kOutcomeUnknown, BookFault::kUnreachable);
      throw failure;
    }
    committed_ = true;
  }
  BookTransaction(const BookTransaction&) = delete;
  BookTransaction& operator=(const BookTransaction&) = delete;

 private:
  SqlBook& book_;
  QSqlDatabase db_;
  bool committed_ = false;
};

// A lost connection is opened again by the next action, so that a desk goes on once the
// server is back without the book being opened anew.
template <typename Work>
auto SqlBook::Guarded(Work work, bool retry_once) {
  if (connection_lost_) Reconnect();
  begun_ = false;
  try {
    return work();
  } catch (const BookFailure& failure) {
    if (failure.fault() != BookFault::kUnreachable) throw;
    connection_lost_ = true;
    // A connection the server dropped (a restart, an idle cut) is found out only by the
    // next statement. A change that failed before its transaction began sent nothing and
    // is tried once more; one that failed later may or may not have been committed, and
    // the operator is told rather than the change made twice.
    if (!retry_once && begun_) throw;
  }
  Reconnect();
  begun_ = false;
  return work();
}

}  // namespace hakobune
