#pragma once
// The お届け先帳 button of the main window, in the free space right of the header's guide
// lines, and what it opens. The book is opened only when the button is first used, so the
// main window starts as fast as before.
#include <QWidget>
#include <optional>

#include "book/book_shelf.h"

namespace hakobune {

class WaybillWindow;

// Builds the button as a child of the main window (its object name is book_button).
void BuildBookButton(QWidget* window);

// Makes the button, and its shortcut Ctrl+B, open the book over `window`'s model: the
// server's when one is named, otherwise the one beside kankyo.txt.
void ConnectBookButton(WaybillWindow& window, std::shared_ptr<const BookShelf> shelf);

}  // namespace hakobune
