#pragma once
// What the program needs of the system's printing service: the installed printers in a
// fixed order, a chosen output printer, and characters and lines placed at positions on
// the page. A printer failure is reported as a Failure with
// FailureCode::PrinterFailure; every other failure uses another code.
#include <string>
#include <vector>

#include "base/length.h"
#include "base/text_rules.h"

namespace hakobune {

struct PrinterInfo {
  std::u16string device_name;  // the queue name that the printer list shows
  std::u16string driver_name;  // make and model
  std::u16string port;         // device address
};

// The installed printers as the service listed them just now. An empty list from a service
// that answered means that no printer is installed; from one that could not be reached it
// says nothing of the printers, which may all still be there.
struct PrinterListing {
  std::vector<PrinterInfo> printers;
  bool service_reached = true;
};

class PrintingService {
 public:
  virtual ~PrintingService() = default;

  // The list as last read (read at the first call); printer numbers count in it.
  virtual std::vector<PrinterInfo> Printers() = 0;
  // Reads the list again: Printers() and the printer numbers follow the new list from now on.
  virtual PrinterListing ReadPrinters() = 0;

  // Ends the document that the output printer may hold open; sends the page if any.
  virtual void EndDoc() = 0;
  // Chooses printer number `index` of Printers() for output.
  virtual void SelectPrinter(int index) = 0;
  virtual void SetDrawWidth(int device_units) = 0;
  virtual void SetFaceName(const std::u16string& face) = 0;
  // Fails (not as a printer failure) for a size the printer cannot take, such as 0.
  virtual void SetFontSize(Fixed4 points) = 0;
  virtual Fixed4 FontSize() const = 0;
  // Prints `text` with the top-left corner of its first character cell at `top_left`;
  // opens the document on the first call after EndDoc. Positions are taken to the
  // precision a printer holds them in (Length::AsPrinterHoldsIt).
  virtual void PrintText(const std::u16string& text, Position top_left) = 0;
  // Draws a straight line at the current line width; opens the document like PrintText.
  virtual void DrawLine(Position from, Position to) = 0;
  // Whether the last document was laid out on paper the printer did not describe (it names
  // no paper size and no printable area), so that the positions were measured from a
  // paper's corner and are off by the printer's own margins.
  virtual bool LastPaperAssumed() const { return false; }
};

// The user's default printer, which other programs then print to.
class DefaultPrinterProfile {
 public:
  virtual ~DefaultPrinterProfile() = default;
  // Makes the printer with these names the default; the result is not reported.
  virtual void SetDefaultPrinter(const std::u16string& device_name, const std::u16string& driver_name,
                                 const std::u16string& port) = 0;
};

}  // namespace hakobune
