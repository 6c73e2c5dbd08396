#pragma once
// Reading and checking a file on one processor while the book takes the pieces on another:
// the book's part (a lookup, the inserts) and the file's part each take about half of a
// large import, and done one after the other they add up.
#include <functional>

#include "book/csv_import.h"

namespace hakobune {

// Runs `produce` on a thread of its own and hands each piece it gives to `consume` on the
// calling thread (where the book's connection lives), at most two pieces behind. What either
// throws is thrown here once both have stopped; `produce` is stopped when `consume` throws.
void TakePiecesAhead(const std::function<void(const EntryPieceTaker&)>& produce, const EntryPieceTaker& consume);

}  // namespace hakobune
