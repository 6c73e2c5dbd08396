// The list of a large book: the book read again while a sort was asked for beside the
// window. Its rows stand for the index just read, never for the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ui/book_table_model.h"

namespace hakobune {
namespace {

BookIndex IndexOf(std::int64_t count) {
  BookIndex index;
  for (std::int64_t id = 1; id <= count; ++id) {
    index.ids.push_back(id);
    index.keys.Add(u"key");
  }
  return index;
}

TEST(BookTableModelTest, ABookReadAgainInAnotherOrderShowsItsOwnRowsUntilItIsSortedAgain) {
  constexpr std::int64_t kEntries = static_cast<std::int64_t>(kMostEntriesKept) + 100;
  BookTableModel model;
  model.SetSource([](std::span<const std::int64_t>) { return std::vector<BookEntry>{}; },
                  [](ListColumn, bool) { return std::vector<std::int64_t>{}; });
  std::optional<std::pair<ListColumn, bool>> asked;
  model.sort_elsewhere = [&asked](ListColumn column, bool ascending) { asked = {column, ascending}; };
  model.SetIndex(IndexOf(kEntries));

  model.sort(0, Qt::DescendingOrder);
  ASSERT_TRUE(asked.has_value());
  std::vector<std::int64_t> descending;
  for (std::int64_t id = kEntries; id >= 1; --id) descending.push_back(id);
  model.TakeSort(ListColumn::kName, false, descending);
  EXPECT_EQ(model.IdAt(0), kEntries);

  // Read again, smaller, without an order: its rows at once, in id order, and the sort asked again.
  asked.reset();
  model.SetIndex(IndexOf(kEntries - 50));
  ASSERT_EQ(model.rowCount(), kEntries - 50);
  EXPECT_EQ(model.IdAt(0), 1);
  EXPECT_EQ(model.IdAt(model.rowCount() - 1), kEntries - 50);
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(*asked, std::pair(ListColumn::kName, false));
}

}  // namespace
}  // namespace hakobune
