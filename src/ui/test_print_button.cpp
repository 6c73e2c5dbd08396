#include "ui/test_print_button.h"

#include <QFont>
#include <QString>
#include <utility>

namespace hakobune {

QPushButton* AddTestPrintButton(QWidget* window, std::function<void()> on_click) {
  auto* button = new QPushButton(QStringLiteral("試し印刷"), window);
  button->setObjectName("test_print_button");
  button->setAccessibleName(QStringLiteral("試し印刷"));
  button->setToolTip(
      QStringLiteral("今の送り状を普通紙に、枠と目盛り付きで印刷します。送り状に重ねて位置を確かめます。"));
  // 1800 × 480 twips at (600, 8700): the free strip under the waybill picture, left of the
  // notice at 4080 twips.
  button->setGeometry(40, 580, 120, 32);
  QObject::connect(button, &QPushButton::clicked, button, std::move(on_click));
  return button;
}

}  // namespace hakobune
