// Runs the tests as on a computer without IPAmj Mincho. fontconfig reads its configuration
// once, when Qt first asks it for a font, so the configuration that hides the font is named
// before the application starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("FONTCONFIG_FILE", HAKOBUNE_SOURCE_DIR "/tests/without_ipamj/fonts.conf", 1);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
