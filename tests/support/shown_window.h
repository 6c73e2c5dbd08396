#pragma once
// The main window on a settings folder of its own with a recording printer and the fonts'
// real answers, started as the operator starts it and shown offscreen. A test sets the
// printers it needs, then starts it; failures the window reports are collected instead of
// shown in a message box.
#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <QtTest/QTest>

#include "printing_cups/font_substitutions.h"
#include "printing_cups/qt_glyph_coverage.h"
#include "support/form_fixture.h"
#include "support/window_driver.h"
#include "ui/waybill_window.h"

namespace hakobune::testing {

class ShownWindowTest : public ::testing::Test {
 protected:
  void Start() {
    InstallFontSubstitutions();
    form.glyph_coverage = &glyph_coverage;
    window.report_failure = [this](const QString& message) { messages << message; };
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  TempFolder folder;
  RecordingPrinter printer;
  QtGlyphCoverage glyph_coverage;
  RecordingDefaultPrinter default_printer;
  WaybillForm form{printer, default_printer, folder.path() / "kankyo.txt"};
  WaybillWindow window{form};
  WindowDriver ui{window};
  QStringList messages;
};

}  // namespace hakobune::testing
