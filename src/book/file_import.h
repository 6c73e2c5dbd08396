#pragma once
// A CSV file into the book as the window does it, in two steps: the preview reads and checks
// the file and asks the book how many of its destinations it holds; once the operator has
// agreed, the import reads the file again and writes it in the book's one transaction. In
// both, the file is read on one thread while the book works on the calling thread.
#include <cstddef>
#include <filesystem>

#include "book/book_storage.h"
#include "book/csv_import.h"

namespace hakobune {

struct CheckedFile {
  ImportPlan plan;
  std::size_t duplicates = 0;  // entries whose name and telephone the book holds already
};

// Throws CsvFailure, CsvCancelled (when `progress` says stop) or BookFailure.
CheckedFile CheckFileForBook(const std::filesystem::path& file, const WaybillForm& sizes_from, BookStorage& book,
                             const CsvProgress& progress = {});

// All or nothing; throws as CheckFileForBook does, and refuses a file that changed since.
ImportCounts ImportCheckedFile(const std::filesystem::path& file, const ImportPlan& plan, const WaybillForm& sizes_from,
                               BookStorage& book, DuplicateChoice duplicates, const CsvProgress& progress = {});

}  // namespace hakobune
