#pragma once
// Where the book keeps its entries. Every change is one transaction: it happens whole or
// not at all, and a failure leaves the book as it was and throws a Failure that says why.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "book/book_entry.h"

namespace hakobune {

// What kind of failure of the book it is, so that the window can act on it.
enum class BookFault {
  kRefused,      // the storage refused or could not do the change; the book is as it was
  kConflict,     // the entry was changed or removed elsewhere since it was read
  kUnreachable,  // the server could not be reached; the next action connects again
};

inline constexpr char16_t kChangedElsewhere[] = u"この宛先は別の端末で変更されました";
// The connection broke while a change was being committed: the server may or may not have
// kept it. The window reads the book again after every change, so the operator sees which.
inline constexpr char16_t kOutcomeUnknown[] =
    u"お届け先帳のサーバーとの接続が切れたため、この変更が記録されたかどうか分かりません。"
    u"お届け先帳を読み直しました。内容を確かめてください。";

// A failure of the book, with the sentence the operator is told.
class BookFailure : public Failure {
 public:
  explicit BookFailure(std::u16string message, BookFault fault = BookFault::kRefused)
      : Failure(FailureCode::NoAccess, "destination book"), message_(std::move(message)), fault_(fault) {}
  const std::u16string& message() const { return message_; }
  BookFault fault() const { return fault_; }
  std::unique_ptr<Failure> Clone() const override { return std::make_unique<BookFailure>(*this); }

 private:
  std::u16string message_;
  BookFault fault_;
};

// What an import does with an entry whose name and telephone are already in the book.
enum class DuplicateChoice { Skip, Update };

// The columns the book's list shows and sorts by, in the list's order.
enum class ListColumn {
  kName,
  kReading,
  kCompany,
  kPostalCode,
  kTelephone,
  kAddress,
  kItemName,
  kNote,
  kCreated,
  kChanged,
  kLastPrinted
};

// The text of one column of an entry.
const std::u16string& ColumnText(const BookEntry& entry, ListColumn column);
// What a column sorts by: its text, but for the name and its reading the 五十音 order of
// NameOrderKey.
std::u16string SortText(const BookEntry& entry, ListColumn column);

// Whether `a` sorts before `b` by the numbers of their characters, as both engines sort
// UTF-8 text: a character beyond U+FFFF comes after every other, although UTF-16 writes it
// with code units below U+E000.
bool SortsBefore(const std::u16string& a, const std::u16string& b);

struct ImportCounts {
  std::size_t added = 0;
  std::size_t updated = 0;
  std::size_t skipped = 0;
};

// Entries handed to an import a piece at a time: the feed calls `write` with each piece in
// turn. What it throws ends the import with nothing written and goes on to the caller.
using EntryWriter = std::function<void(std::span<const BookEntry> piece)>;
using EntryFeed = std::function<void(const EntryWriter& write)>;

class BookStorage {
 public:
  virtual ~BookStorage() = default;

  // Every entry, as the storage holds it now (another program may have changed it).
  virtual std::vector<BookEntry> All() = 0;
  // The first `count` entries in the order of All(): what a window shows before the rest.
  virtual std::vector<BookEntry> First(std::size_t count) {
    std::vector<BookEntry> entries = All();
    if (entries.size() > count) entries.resize(count);
    return entries;
  }
  // Every entry in the order of All(), handed to `take` a `chunk` at a time as they are read,
  // so that a large book is never held whole; `take` may move the entries away, and returns
  // false to stop the reading.
  virtual void Each(std::size_t chunk, const std::function<bool(std::vector<BookEntry>&)>& take) {
    std::vector<BookEntry> entries = All();
    for (std::size_t start = 0; start < entries.size(); start += chunk) {
      std::vector<BookEntry> part(std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(start)),
                                  std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                                entries.size(), start + chunk))));
      if (!take(part)) return;
    }
  }
  // The ids of every entry sorted by `column` (in the order of the characters of its
  // SortText), those with the same text in the order of their ids, whichever way the column
  // is sorted.
  virtual std::vector<std::int64_t> IdsInOrder(ListColumn column, bool ascending) {
    std::vector<std::pair<std::u16string, std::int64_t>> keyed;
    for (const BookEntry& entry : All()) keyed.emplace_back(SortText(entry, column), entry.id);
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
      return ascending ? SortsBefore(a.first, b.first) : SortsBefore(b.first, a.first);
    });
    std::vector<std::int64_t> ids;
    for (const auto& [key, id] : keyed) ids.push_back(id);
    return ids;
  }
  // Keeps a new entry and returns it with its id and dates.
  virtual BookEntry Add(const BookEntry& entry) = 0;
  // Replaces the destination fields of the entry with this id; its changed date and its
  // version move. Refused with a kConflict failure when the entry is no longer at the
  // version it was read at.
  virtual BookEntry Update(const BookEntry& entry) = 0;
  // Removes the entry; refused like Update when it has changed since it was read. An entry
  // already gone is no failure.
  virtual void Remove(const BookEntry& entry) = 0;
  // The entries with these ids as the book holds them now, read together; an entry that is
  // gone is missing from the result. A window's list may be minutes old: what is printed or
  // used comes from here.
  virtual std::vector<BookEntry> Current(std::span<const std::int64_t> ids) = 0;
  // Keeps now as the last-printed date of `printed`, only while the entry is still at the
  // version that was printed; false when it was changed or removed since.
  virtual bool MarkPrinted(const BookEntry& printed) = 0;
  // All or nothing: either every entry is added, updated or skipped, or none is.
  virtual ImportCounts Import(std::span<const BookEntry> entries, DuplicateChoice duplicates) = 0;
  // The same for entries that come a piece at a time, all in one transaction, so that a
  // large file is never held whole. Two entries of the import with the same name and
  // telephone count as a duplicate the second time, as one already in the book.
  virtual ImportCounts Import(const EntryFeed& feed, DuplicateChoice duplicates) {
    std::vector<BookEntry> entries;
    feed([&entries](std::span<const BookEntry> piece) { entries.insert(entries.end(), piece.begin(), piece.end()); });
    return Import(entries, duplicates);
  }
  // How many of these entries have a name and telephone that an entry of the book has.
  virtual std::size_t CountKnown(std::span<const BookEntry> entries) {
    std::set<std::pair<std::u16string, std::u16string>> known;
    Each(2000, [&known](std::vector<BookEntry>& piece) {
      for (const BookEntry& entry : piece) known.emplace(entry.name, entry.telephone);
      return true;
    });
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&known](const BookEntry& entry) {
      return known.contains({entry.name, entry.telephone});
    }));
  }
  // A short text that changes whenever the entries change, cheaper to read than All(), so
  // that a search can tell whether another program has changed the book since.
  virtual std::string ChangeMark() = 0;
  // The files on this machine that make up the book, which nothing but the storage may
  // open or replace; none for a book on a server.
  virtual std::vector<std::filesystem::path> OwnFiles() const { return {}; }
};

}  // namespace hakobune
