#include "book/file_import.h"

#include "book/pieces_ahead.h"

namespace hakobune {

CheckedFile CheckFileForBook(const std::filesystem::path& file, const WaybillForm& sizes_from, BookStorage& book,
                             const CsvProgress& progress) {
  CheckedFile checked;
  TakePiecesAhead([&](const EntryPieceTaker& take) { checked.plan = PlanFileImport(file, sizes_from, progress, take); },
                  [&](std::span<const BookEntry> piece) { checked.duplicates += book.CountKnown(piece); });
  return checked;
}

ImportCounts ImportCheckedFile(const std::filesystem::path& file, const ImportPlan& plan, const WaybillForm& sizes_from,
                               BookStorage& book, DuplicateChoice duplicates, const CsvProgress& progress) {
  return book.Import(
      [&](const EntryWriter& write) {
        TakePiecesAhead(
            [&](const EntryPieceTaker& take) { ReadPlannedEntries(file, plan, sizes_from, progress, take); }, write);
      },
      duplicates);
}

}  // namespace hakobune
