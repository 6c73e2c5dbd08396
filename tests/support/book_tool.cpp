// A desk's book code as a process of its own, for the tests of several desks at once. BOOK
// is a server's URL or the path of an okurisaki.sqlite:
//   book_tool BOOK add COUNT PREFIX             adds COUNT entries, one change each
//   book_tool BOOK import COUNT PREFIX          imports COUNT entries as one import
//   book_tool BOOK edit ID VERSION NOTE         changes the note of the entry read at VERSION
//   book_tool BOOK move ID POSTAL_CODE ADDRESS  gives the entry as it is now a new address
//   book_tool BOOK remove ID                    removes the entry as it is now
//   book_tool BOOK record COUNT PREFIX          keeps COUNT records of printed waybills
//   book_tool BOOK samples DAY KANKYO           keeps a day's records of checked waybills, as
//                                               the window with the settings KANKYO prints them
// Exit code 0 when done, 3 when the book refused a change made elsewhere first (the
// message on standard output), 1 for any other failure.
#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "book_sql/server_book.h"
#include "book_sql/sqlite_book.h"
#include "history/print_record.h"
#include "support/recording_printer.h"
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
    } else if (command == "record" && argc == 5) {
      for (int i = 0; i < std::stoi(argv[3]); ++i) {
        hakobune::PrintRecord record;
        record.key = hakobune::NewRecordKey();
        record.printed_at = hakobune::LocalTimeNow();
        record.outcome = hakobune::PrintOutcome::kPrinted;
        record.captions = {{"preview.destination_name", hakobune::FromQString(QString::fromStdString(
                                                            std::string(argv[4]) + "-" + std::to_string(i)))}};
        book.Keep(record);
      }
    } else if (command == "samples" && argc == 5) {
      hakobune::testing::RecordingPrinter printer;
      hakobune::testing::RecordingDefaultPrinter default_printer;
      hakobune::WaybillForm form(printer, default_printer, argv[4]);
      form.Load();
      form.MarkShown();
      const struct {
        const char16_t *postal_code, *telephone, *address, *name, *item, *time, *tracking;
        std::size_t band;
      } kSamples[] = {
          {u"100-0005", u"03-3211-4561", u"東京都千代田区丸の内\r\n一丁目９番２号", u"青木　花子", u"書類", u"09:12:05",
           u"123456789013", 0},
          {u"980-0811", u"022-261-1111", u"宮城県仙台市青葉区一番町\r\n四丁目１１－１", u"伊達　正", u"こけし",
           u"10:40:31", u"123456789024", 2},
          {u"060-0001", u"011-231-4563", u"北海道札幌市中央区北一条西\r\n二丁目", u"ヤマダ　タロウ", u"菓子",
           u"14:03:44", u"", 6},
          {u"810-0001", u"092-711-4564", u"福岡県福岡市中央区天神\r\n一丁目８－１", u"森　四郎", u"衣類", u"16:55:10",
           u"123456789035", 4},
      };
      for (const auto& sample : kSamples) {
        form.destination.postal_code.text = sample.postal_code;
        form.destination.telephone.text = sample.telephone;
        form.destination.address.text = sample.address;
        form.destination.name.text = sample.name;
        form.item_name.text = sample.item;
        for (std::size_t i = 0; i < form.time_band.size(); ++i) form.time_band[i].value = i == sample.band;
        form.CheckDestination();
        hakobune::PrintRecord record = hakobune::RecordOf(form, {});
        record.printed_at = hakobune::FromQString(QString::fromUtf8(argv[3])) + u" " + sample.time;
        record.outcome = hakobune::PrintOutcome::kPrinted;
        record.tracking_number = sample.tracking;
        book.Keep(record);
      }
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
