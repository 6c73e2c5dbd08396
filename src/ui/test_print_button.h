#pragma once
// The 試し印刷 (test print) button: it sits in free space of the main window, below the
// waybill picture and left of the notice, so that no other control moves and the window
// keeps its size.
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace hakobune {

// Adds the button to `window` (the main window itself); `on_click` runs on each click.
QPushButton* AddTestPrintButton(QWidget* window, std::function<void()> on_click);

}  // namespace hakobune
