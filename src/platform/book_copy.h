#pragma once
// このパソコンのお届け先帳をサーバーへコピー: the desk's own book read a piece at a time and
// copied into the server's book in one transaction, on a thread of its own while the window
// keeps answering.
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/sql_book.h"

namespace hakobune {

// Copies the book in the file `local` into the book `open_shared` opens (on the copy's
// thread, which a connection belongs to). A progress dialog over `parent` counts the entries
// and its 取り消し stops the copy with nothing written, said as a BookFailure.
ImportCounts CopyLocalBookBeside(const std::filesystem::path& local,
                                 const std::function<std::unique_ptr<SqlBook>()>& open_shared, QWidget* parent);

}  // namespace hakobune
