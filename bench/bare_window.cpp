// The yardstick of start_bench: the least a Qt widgets program does to show a window, one
// Japanese label in the font and size of the main window's text, in a window of the main
// window's size.
#include <QApplication>
#include <QFont>
#include <QLabel>

#include "shell/first_paint_exit.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("ハコブネ送り状印刷"));
  // The main window's face, ＭＳ Ｐゴシック, is this font installed under its own name.
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPointSizeF(9);
  label.setFont(font);
  label.setFixedSize(1358, 654);
  hakobune::ExitAfterFirstPaintIfAsked(label);
  label.show();
  return application.exec();
}
