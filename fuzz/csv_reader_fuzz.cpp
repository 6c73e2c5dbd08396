// A CSV file holding any bytes at all, as a wrong file chosen for import may.
//
// Reading ends in records or in a CsvFailure with a sentence, never in another failure.
// Records start on lines in file order, within the limits. Records written again as UTF-8
// read back as the same fields. Made into an import plan, every row after the header is
// either an entry or a bad row with a line of the file and a reason.
#include <cstdint>
#include <string_view>

#include "book/csv_import.h"
#include "book/csv_writer.h"
#include "fuzz_support.h"
#include "support/recording_printer.h"
#include "waybill/waybill_form.h"

namespace hakobune::fuzz {
namespace {

std::vector<std::vector<std::u16string>> Fields(const CsvDocument& document) {
  std::vector<std::vector<std::u16string>> fields;
  for (const CsvRecord& record : document.Records()) fields.push_back(record.fields);
  return fields;
}

void CheckPlan(const CsvDocument& document) {
  static const ScratchFolder folder;
  static testing::RecordingPrinter printer;
  static testing::RecordingDefaultPrinter default_printer;
  // One form for every input, as the window has one: its size boxes never change.
  static WaybillForm* const form = [] {
    auto* loaded = new WaybillForm(printer, default_printer, folder.path() / "kankyo.txt");
    loaded->Load();
    return loaded;
  }();
  const ImportPlan plan = PlanImport(document, *form);
  FUZZ_REQUIRE(plan.rows + 1 == document.size());
  if (!plan.mapping.usable()) return;
  FUZZ_REQUIRE(plan.accepted + plan.bad_rows == plan.rows);
  FUZZ_REQUIRE(plan.entries.size() == plan.accepted && plan.bad.size() <= plan.bad_rows);
  for (const BadRow& bad : plan.bad) {
    FUZZ_REQUIRE(bad.line >= document.Record(1).line && bad.line <= document.Record(document.size() - 1).line);
    FUZZ_REQUIRE(!bad.reason.empty());
  }
}

}  // namespace
}  // namespace hakobune::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hakobune;
  using namespace hakobune::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CsvDocument document;
  try {
    document = ReadCsv(bytes);
  } catch (const CsvFailure& failure) {
    FUZZ_REQUIRE(!failure.message().empty());
    return 0;
  }
  std::size_t line = 0;
  for (const CsvRecord& record : document.Records()) {
    FUZZ_REQUIRE(record.line > line);
    FUZZ_REQUIRE(!record.fields.empty() && record.fields.size() <= kMostCsvFields);
    line = record.line;
  }

  const CsvWriting again = WriteCsvRecords(Fields(document), CsvEncoding::Utf8);
  FUZZ_REQUIRE(again.ok());
  FUZZ_REQUIRE(Fields(ReadCsv(again.bytes)) == Fields(document));

  if (!document.empty()) CheckPlan(document);
  return 0;
}
