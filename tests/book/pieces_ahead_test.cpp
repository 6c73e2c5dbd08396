// The file is read on a thread of its own while the book takes the pieces: every piece
// arrives once and in order, and a failure on either side stops both and is thrown.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "book/pieces_ahead.h"

namespace hakobune {
namespace {

std::vector<BookEntry> Piece(int first, int count) {
  std::vector<BookEntry> piece(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) piece[static_cast<std::size_t>(i)].id = first + i;
  return piece;
}

TEST(PiecesAheadTest, EveryPieceArrivesInOrderAndFailuresOfEitherSideAreThrown) {
  std::vector<std::int64_t> taken;
  auto consume = [&taken](std::span<const BookEntry> piece) {
    for (const BookEntry& entry : piece) taken.push_back(entry.id);
  };
  TakePiecesAhead(
      [](const EntryPieceTaker& take) {
        for (int first = 0; first < 1000; first += 10) take(Piece(first, 10));
      },
      consume);
  ASSERT_EQ(taken.size(), 1000u);
  for (std::size_t i = 0; i < taken.size(); ++i) ASSERT_EQ(taken[i], static_cast<std::int64_t>(i));

  // The reading fails half way: what it gave before is taken, then its failure is thrown.
  taken.clear();
  EXPECT_THROW(TakePiecesAhead(
                   [](const EntryPieceTaker& take) {
                     take(Piece(0, 3));
                     throw std::runtime_error("the file changed");
                   },
                   consume),
               std::runtime_error);
  EXPECT_EQ(taken.size(), 3u);

  // The book fails on its first piece: the reading is stopped rather than read to the end.
  int given = 0;
  EXPECT_THROW(TakePiecesAhead(
                   [&given](const EntryPieceTaker& take) {
                     for (int first = 0; first < 100000; ++first, ++given) take(Piece(first, 1));
                   },
                   [](std::span<const BookEntry>) { throw std::logic_error("the server went away"); }),
               std::logic_error);
  EXPECT_LT(given, 10);
}

}  // namespace
}  // namespace hakobune
