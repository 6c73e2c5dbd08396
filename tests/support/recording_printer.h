#pragma once
// A printing service that records every call, for exact figures: each position in twips
// as the printer holds it, each font size, each printed character. Failures can be injected.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "waybill/printing_service.h"

namespace hakobune::testing {

inline Position AtTwips(double x, double y) { return {Length::Twips(x), Length::Twips(y)}; }

struct DrawnLine {
  float x1, y1, x2, y2;
  int width;
};

struct PrintedText {
  std::u16string text;
  float x;
  float y;
  Fixed4 font_size;
  std::u16string font_name;
};

class RecordingPrinter : public PrintingService {
 public:
  std::vector<PrinterInfo> printers;
  std::vector<std::string> calls;  // the order of the calls, by name
  std::vector<PrintedText> printed;
  std::vector<DrawnLine> lines;
  int selected = -1;
  int documents_ended = 0;
  bool document_open = false;
  std::u16string font_name;
  int draw_width = 0;
  Fixed4 font_size{120000};  // the size a freshly chosen printer's font has (12 points)
  // Called before each operation with its name; may throw to inject a failure.
  std::function<void(const std::string&)> before;

  std::vector<PrinterInfo> Printers() override {
    Hook("Printers");
    return service_reached ? printers : std::vector<PrinterInfo>{};
  }
  // Whether the service answers; when it does, its list is `printers` as it stands.
  bool service_reached = true;
  PrinterListing ReadPrinters() override {
    Hook("ReadPrinters");
    return {service_reached ? printers : std::vector<PrinterInfo>{}, service_reached};
  }
  void EndDoc() override {
    Hook("EndDoc");
    if (document_open) ++documents_ended;
    document_open = false;
  }
  void SelectPrinter(int index) override {
    Hook("SelectPrinter");
    if (index < 0 || index >= static_cast<int>(printers.size()))
      throw Failure(FailureCode::InvalidArgument, "no such printer");
    selected = index;
  }
  void SetDrawWidth(int device_units) override {
    Hook("SetDrawWidth");
    draw_width = device_units;
  }
  void SetFaceName(const std::u16string& face) override {
    Hook("SetFaceName");
    font_name = face;
  }
  void SetFontSize(Fixed4 points) override {
    Hook("SetFontSize");
    if (points.ten_thousandths <= 0) throw Failure(FailureCode::InvalidArgument, "invalid font size");
    font_size = points;
  }
  Fixed4 FontSize() const override { return font_size; }
  void PrintText(const std::u16string& text, Position top_left) override {
    Hook("PrintText");
    document_open = true;
    printed.push_back({text, Held(top_left.x), Held(top_left.y), font_size, font_name});
  }
  void DrawLine(Position from, Position to) override {
    Hook("DrawLine");
    document_open = true;
    lines.push_back({Held(from.x), Held(from.y), Held(to.x), Held(to.y), draw_width});
  }

 private:
  // A position as the printer holds it, in twips.
  static float Held(Length length) { return static_cast<float>(length.AsPrinterHoldsIt().twips()); }

  void Hook(const std::string& name) {
    calls.push_back(name);
    if (before) before(name);
  }
};

class RecordingDefaultPrinter : public DefaultPrinterProfile {
 public:
  struct Call {
    std::u16string device_name, driver_name, port;
  };
  std::vector<Call> calls;
  // Called before each call is recorded; may throw to inject a failure.
  std::function<void()> before;
  void SetDefaultPrinter(const std::u16string& device_name, const std::u16string& driver_name,
                         const std::u16string& port) override {
    if (before) before();
    calls.push_back({device_name, driver_name, port});
  }
};

}  // namespace hakobune::testing
