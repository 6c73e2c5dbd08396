#pragma once
// このパソコンのお届け先帳をサーバーへコピー: the desk's own book read a piece at a time and
// copied into the server's book in one transaction, on a thread of its own while the window
// keeps answering.
#include <QWidget>

#include "book/book_shelf.h"

namespace hakobune {

// Copies the desk's own book of `shelf` into its shared one (on the copy's thread, which a
// connection belongs to). A progress dialog over `parent` counts the entries and its 取り消し
// stops the copy with nothing written, said as a BookFailure.
ImportCounts CopyDeskBookBeside(const BookShelf& shelf, QWidget* parent);

}  // namespace hakobune
