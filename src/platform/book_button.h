#pragma once
// The お届け先帳 button of the main window, in the free space right of the header's guide
// lines, and what it opens. The book is opened only when the button is first used, so the
// main window starts as fast as before.
#include <QWidget>

namespace hakobune {

class WaybillWindow;

// Builds the button as a child of the main window (its object name is book_button).
void BuildBookButton(QWidget* window);

// Makes the button, and its shortcut Ctrl+B, open the book over `window`'s model.
void ConnectBookButton(WaybillWindow& window);

}  // namespace hakobune
