#pragma once
#include <filesystem>

#include "app/waybill_form.h"
#include "platform/cups_default_printer.h"
#include "platform/qt_printing_service.h"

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
