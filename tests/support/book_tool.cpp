// A desk's book code as a process of its own, for the tests of several desks at once:
//   book_tool URL add COUNT PREFIX       adds COUNT entries, one change each
//   book_tool URL import COUNT PREFIX    imports COUNT entries as one import
//   book_tool URL edit ID VERSION NOTE   changes the note of the entry read at VERSION
// Exit code 0 when done, 3 when the book refused a change made elsewhere first (the
// message on standard output), 1 for any other failure.
#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/qt_text.h"
#include "platform/server_book.h"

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

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 5 && argc != 6) return 2;
  const hakobune::ParsedAddress parsed = hakobune::ParseServerAddress(argv[1]);
  if (!parsed.address) return 2;
  const std::string command = argv[2];
  try {
    hakobune::ServerBook book(*parsed.address);
    if (command == "add") {
      for (int i = 0; i < std::stoi(argv[3]); ++i) book.Add(Entry(std::string(argv[4]) + "-" + std::to_string(i)));
    } else if (command == "import") {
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
    } else {
      return 2;
    }
  } catch (const hakobune::BookFailure& failure) {
    std::fputs(hakobune::ToQString(failure.message()).toUtf8().constData(), stdout);
    return failure.fault() == hakobune::BookFault::kConflict ? 3 : 1;
  }
  return 0;
}
