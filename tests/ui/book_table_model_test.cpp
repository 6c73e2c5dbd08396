// The book's list: a search and a sort move the rows a view holds with their entries, and
// a large book read again while a sort was asked for beside the window shows rows of the
// index just read, never of the one before.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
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

BookEntry Named(std::int64_t id, std::u16string name) {
  BookEntry entry;
  entry.id = id;
  entry.name = std::move(name);
  return entry;
}

// The view's selection and current row are persistent indexes: a search keeps those whose
// entry it still shows, on their entry's new row, and drops the others; a sort moves them
// with their entries. Neither resets the model, which would drop them all.
TEST(BookTableModelTest, ASearchOrASortKeepsTheViewsIndexesOnTheirEntries) {
  BookTableModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.SetSource([](std::span<const std::int64_t>) { return std::vector<BookEntry>{}; },
                  [](ListColumn, bool) {
                    return std::vector<std::int64_t>{3, 2, 1};
                  });
  model.SetEntries({Named(1, u"山田　花子"), Named(2, u"鈴木　一郎"), Named(3, u"山本　三郎")});
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  const QPersistentModelIndex suzuki(model.index(1, 0));
  const QPersistentModelIndex yamamoto(model.index(2, 4));

  model.SetQuery(QStringLiteral("山"));
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_FALSE(suzuki.isValid());
  ASSERT_TRUE(yamamoto.isValid());
  EXPECT_EQ(yamamoto.row(), 1);
  EXPECT_EQ(yamamoto.column(), 4);

  model.sort(0, Qt::DescendingOrder);
  ASSERT_TRUE(yamamoto.isValid());
  EXPECT_EQ(yamamoto.row(), 0);
  EXPECT_EQ(model.IdAt(yamamoto.row()), 3);
  EXPECT_EQ(model.IdAt(1), 1);

  model.SetQuery(QString());
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.IdAt(yamamoto.row()), 3);
  EXPECT_EQ(model.IdAt(1), 2);
  EXPECT_EQ(resets.count(), 0);
}

}  // namespace
}  // namespace hakobune
