#pragma once
#include <filesystem>

#include "printing_cups/cups_default_printer.h"
#include "printing_cups/qt_printing_service.h"
#include "waybill/waybill_form.h"

namespace hakobune::testing {

// The window model as the program runs it: on Qt's printing onto CUPS and the user's CUPS
// default, its settings file in a folder of its own.
struct RealForm {
  explicit RealForm(const std::filesystem::path& folder) : form(printing, default_printer, folder / "kankyo.txt") {}
  QtPrintingService printing;
  CupsDefaultPrinter default_printer;
  WaybillForm form;
};

}  // namespace hakobune::testing
