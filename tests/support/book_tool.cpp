// A desk's book code as a process of its own, for the tests of several desks at once. BOOK
// is a server's URL or the path of an okurisaki.sqlite:
//   book_tool BOOK add COUNT PREFIX             adds COUNT entries, one change each
//   book_tool BOOK import COUNT PREFIX          imports COUNT entries as one import
//   book_tool BOOK edit ID VERSION NOTE         changes the note of the entry read at VERSION
//   book_tool BOOK move ID POSTAL_CODE ADDRESS  gives the entry as it is now a new address
//   book_tool BOOK remove ID                    removes the entry as it is now
// Exit code 0 when done, 3 when the book refused a change made elsewhere first (the
// message on standard output), 1 for any other failure.
#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "book_sql/server_book.h"
#include "book_sql/sqlite_book.h"
#include "ui/qt_text.h"

namespace {

hakobune::BookEntry Entry(const std::string& name) {
  hakobune::BookEntry entry;
  entry.postal_code = u"100-0005";
  entry.telephone = u"03-3211-4567";
  entry.address = u"東京都千代田区丸の内";
  entry.name = hakobune::FromQString(QString::fromStdString(name));
  entry.item_name = u"書類";
  return entry;
}

}  // namespace

// The entry with this id as the book holds it now.
hakobune::BookEntry Now(hakobune::BookStorage& book, const char* id) {
  const std::int64_t ids[] = {std::stoll(id)};
  std::vector<hakobune::BookEntry> now = book.Current(ids);
  if (now.empty()) throw hakobune::BookFailure(u"no such entry");
  return now.front();
}

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc < 4 || argc > 6) return 2;
  const std::string place = argv[1], command = argv[2];
  try {
    std::unique_ptr<hakobune::SqlBook> opened;
    if (place.starts_with("postgresql://")) {
      const hakobune::ParsedAddress parsed = hakobune::ParseServerAddress(place);
      if (!parsed.address) return 2;
      opened = std::make_unique<hakobune::ServerBook>(*parsed.address);
    } else {
      opened = std::make_unique<hakobune::SqliteBook>(place);
    }
    hakobune::SqlBook& book = *opened;
    if (command == "add" && argc == 5) {
      for (int i = 0; i < std::stoi(argv[3]); ++i) book.Add(Entry(std::string(argv[4]) + "-" + std::to_string(i)));
    } else if (command == "import" && argc == 5) {
      std::vector<hakobune::BookEntry> entries;
      for (int i = 0; i < std::stoi(argv[3]); ++i)
        entries.push_back(Entry(std::string(argv[4]) + "-" + std::to_string(i)));
      book.Import(entries, hakobune::DuplicateChoice::Skip);
    } else if (command == "edit" && argc == 6) {
      for (hakobune::BookEntry entry : book.All()) {
        if (entry.id != std::stoll(argv[3])) continue;
        entry.version = std::stoll(argv[4]);
        entry.note = hakobune::FromQString(QString::fromUtf8(argv[5]));
        book.Update(entry);
      }
    } else if (command == "move" && argc == 6) {
      hakobune::BookEntry entry = Now(book, argv[3]);
      entry.postal_code = hakobune::FromQString(QString::fromUtf8(argv[4]));
      entry.address = hakobune::FromQString(QString::fromUtf8(argv[5]));
      book.Update(entry);
    } else if (command == "remove" && argc == 4) {
      book.Remove(Now(book, argv[3]));
    } else {
      return 2;
    }
  } catch (const hakobune::BookFailure& failure) {
    std::fputs(hakobune::ToQString(failure.message()).toUtf8().constData(), stdout);
    return failure.fault() == hakobune::BookFault::kConflict ? 3 : 1;
  }
  return 0;
}
