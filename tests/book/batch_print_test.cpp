// 一括印刷 on the window model with a recording printer: which entries print, which fail
// their check and by which field, where 中止 and a printer failure stop the run, which
// dates the book is asked to keep, and the operator's typed destination afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <vector>

#include "book/batch_print.h"
#include "support/form_fixture.h"
#include "support/form_picture.h"

namespace hakobune {
namespace {

using testing::PictureOf;

constexpr char16_t kCannotPrint[] = u"このプリンターでは印刷できません。";

// Keeps only what the run asks of the book: the entries as it holds them now, and the
// entries it dates.
class MarkedBook : public BookStorage {
 public:
  std::map<std::int64_t, BookEntry> held;
  std::vector<std::int64_t> marked;
  bool locked = false;
  bool unreadable = false;
  int readings = 0;
  // Entries another desk changes while their waybill prints, just before the date is kept.
  std::set<std::int64_t> changed_while_printing;

  void Hold(const std::vector<BookEntry>& entries) {
    for (const BookEntry& entry : entries) held[entry.id] = entry;
  }

  std::vector<BookEntry> All() override { throw std::logic_error("not asked of a batch"); }
  BookEntry Add(const BookEntry&) override { throw std::logic_error("not asked of a batch"); }
  BookEntry Update(const BookEntry&) override { throw std::logic_error("not asked of a batch"); }
  void Remove(const BookEntry&) override { throw std::logic_error("not asked of a batch"); }
  std::vector<BookEntry> Current(std::span<const std::int64_t> ids) override {
    if (unreadable) throw BookFailure(u"お届け先帳のサーバーに接続できません。", BookFault::kUnreachable);
    ++readings;
    std::vector<BookEntry> now;
    for (std::int64_t id : ids)
      if (const auto found = held.find(id); found != held.end()) now.push_back(found->second);
    return now;
  }
  bool MarkPrinted(const BookEntry& printed) override {
    if (locked) throw BookFailure(u"お届け先帳は別のプログラムが使用中です。");
    if (changed_while_printing.contains(printed.id)) ++held.at(printed.id).version;
    if (held.at(printed.id).version != printed.version) return false;
    marked.push_back(printed.id);
    return true;
  }
  ImportCounts Import(std::span<const BookEntry>, DuplicateChoice) override {
    throw std::logic_error("not asked of a batch");
  }
  std::string ChangeMark() override { throw std::logic_error("not asked of a batch"); }
};

BookEntry Entry(std::int64_t id, const std::u16string& name, const std::u16string& postal_code = u"100-0005") {
  BookEntry entry;
  entry.id = id;
  entry.postal_code = postal_code;
  entry.telephone = u"03-3211-456" + std::u16string(1, static_cast<char16_t>(u'0' + id));
  entry.address = u"東京都千代田区丸の内\r\n一丁目";
  entry.name = name;
  entry.item_name = u"書類";
  entry.time_band = 1;
  return entry;
}

std::vector<std::u16string> Names(const std::vector<BookEntry>& entries) {
  std::vector<std::u16string> names;
  for (const BookEntry& entry : entries) names.push_back(entry.name);
  return names;
}

bool Contains(const std::u16string& text, const std::u16string& part) {
  return text.find(part) != std::u16string::npos;
}

class BatchPrintTest : public testing::FormTest {
 protected:
  void SetUp() override {
    printer.printers = {{u"office", u"Generic PDF", u"file:///tmp/office.pdf"}};
    form.Load();
    form.MarkShown();
    form.printer_list.list_index = 0;
    form.ChoosePrinter();
    form.sender.postal_code.text = u"530-0001";
    form.sender.telephone.text = u"06-6345-1234";
    form.sender.address.text = u"大阪府大阪市北区梅田";
    form.sender.name.text = u"金子　一郎";
    form.RunSenderCheck();
    // The operator was half way through a destination of their own, with a fault marked.
    form.destination.postal_code.text = u"１２３４－５６７";
    form.destination.name.text = u"田中";
    form.delivery_date.text = u"0725";
    form.time_band[3].value = true;
    form.time_band[kTimeBandNone].value = false;
    form.CheckDestination();
    ASSERT_EQ(form.destination.postal_code.back_colour, colour::kErrorColor);
    form.TakeFocusRequest();
    typed = PictureOf(form);
  }

  // How many waybills start with the name's first character.
  int WaybillsOf(const BookEntry& entry) const {
    return static_cast<int>(
        std::count_if(printer.printed.begin(), printer.printed.end(),
                      [&](const testing::PrintedText& p) { return p.text == entry.name.substr(0, 1); }));
  }

  MarkedBook book;
  std::vector<std::string> typed;
};

TEST_F(BatchPrintTest, PassingEntriesPrintOneWaybillEachAndFailingOnesAreNamedWithTheirField) {
  const std::vector<BookEntry> entries = {Entry(1, u"青木"), Entry(2, u"木村", u"12-34567"), Entry(3, u"松本"),
                                          Entry(4, u"長い名前の会社の長い名前の部署の長い名前の担当者様"),
                                          Entry(5, u"森")};
  book.Hold(entries);
  std::vector<std::size_t> asked;
  const BatchSummary summary = PrintBatch(form, entries, book, [&](std::size_t done, std::size_t total) {
    EXPECT_EQ(total, 5u);
    asked.push_back(done);
    return true;
  });

  EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(printer.documents_ended, 3);
  EXPECT_EQ(Names(summary.printed), (std::vector<std::u16string>{u"青木", u"松本", u"森"}));
  for (const BookEntry& entry : {entries[0], entries[2], entries[4]}) EXPECT_EQ(WaybillsOf(entry), 1);
  // Each waybill carries the current sender and delivery date.
  EXPECT_EQ(std::count_if(printer.printed.begin(), printer.printed.end(),
                          [](const testing::PrintedText& p) { return p.text == u"金"; }),
            3);
  ASSERT_EQ(summary.failed_check.size(), 2u);
  EXPECT_EQ(summary.failed_check[0].entry.name, u"木村");
  EXPECT_EQ(FieldName(summary.failed_check[0].failure.field), u"郵便番号");
  EXPECT_EQ(FieldName(summary.failed_check[1].failure.field), u"氏名");
  EXPECT_TRUE(summary.not_reached.empty());
  EXPECT_EQ(book.marked, (std::vector<std::int64_t>{1, 3, 5}));
  EXPECT_EQ(PictureOf(form), typed);
  EXPECT_EQ(form.TakeFocusRequest(), nullptr);

  const std::u16string text = SummaryText(summary);
  EXPECT_TRUE(text.starts_with(u"3枚印刷しました。2件はチェックを通らず")) << testing::Utf8(text);
  EXPECT_TRUE(Contains(text, u"木村（03-3211-4562） … 郵便番号: 正しくありません（7 桁の数字、123-4567 の形）\n"))
      << testing::Utf8(text);
  // A name too long for its box, named with the size it was checked at, as the size box holds it.
  EXPECT_TRUE(Contains(text, u"担当者様（03-3211-4564） … 氏名: 送り状の枠に収まりません（サイズ " +
                                 form.destination_sizes.name.text + u" では文字数が多すぎます）\n"))
      << testing::Utf8(text);
  EXPECT_TRUE(Contains(text, u"松本（03-3211-4563）")) << testing::Utf8(text);
}

// Each destination field failing in turn is named by the batch, and the entries around the
// failing one print with their own destinations: a failure the batch did not see would
// print the failing entry with the labels its check had not reached, those of the entry
// before it. A size box or the delivery date, the form's own, fails every entry.
TEST_F(BatchPrintTest, EachDestinationFieldFailingIsNamedAndItsEntryDoesNotPrint) {
  struct Case {
    Field field;
    void (*spoil)(WaybillForm&, BookEntry&);
    bool every_entry;
  };
  const Case cases[] = {
      {Field::DestinationPostalCodeSize,
       [](WaybillForm& f, BookEntry&) { f.destination_sizes.postal_code.text = u"9"; }, true},
      {Field::DestinationTelephoneSize, [](WaybillForm& f, BookEntry&) { f.destination_sizes.telephone.text = u"31"; },
       true},
      {Field::DestinationAddressSize, [](WaybillForm& f, BookEntry&) { f.destination_sizes.address.text = u"abc"; },
       true},
      {Field::DestinationNameSize, [](WaybillForm& f, BookEntry&) { f.destination_sizes.name.text = u""; }, true},
      {Field::DeliveryDateSize, [](WaybillForm& f, BookEntry&) { f.destination_sizes.delivery_date.text = u"9.99"; },
       true},
      {Field::ItemNameSize, [](WaybillForm& f, BookEntry&) { f.destination_sizes.item_name.text = u"-15"; }, true},
      {Field::DestinationPostalCode, [](WaybillForm&, BookEntry& e) { e.postal_code = u"12-34567"; }, false},
      {Field::DestinationTelephone, [](WaybillForm&, BookEntry& e) { e.telephone = u"0312345678"; }, false},
      {Field::DestinationAddress,
       [](WaybillForm&, BookEntry& e) { e.address = u"東京都\r\n" + std::u16string(20, u'住'); }, false},
      {Field::DestinationName, [](WaybillForm&, BookEntry& e) { e.name = u"森" + std::u16string(20, u'田'); }, false},
      {Field::DeliveryDate, [](WaybillForm& f, BookEntry&) { f.delivery_date.text = u"1300"; }, true},
      {Field::ItemName, [](WaybillForm&, BookEntry& e) { e.item_name = std::u16string(20, u'品'); }, false},
  };
  const DestinationSizes<TextBox> sizes = form.destination_sizes;
  const TextBox date = form.delivery_date;
  std::set<Field> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Utf8(FieldName(c.field)));
    form.destination_sizes = sizes;
    form.delivery_date = date;
    printer.printed.clear();
    book.marked.clear();
    std::vector<BookEntry> entries = {Entry(1, u"青木"), Entry(2, u"森田"), Entry(3, u"松本")};
    c.spoil(form, entries[1]);
    book.Hold(entries);

    const BatchSummary summary = PrintBatch(form, entries, book, [](std::size_t, std::size_t) { return true; });

    std::vector<Field> failed_fields;
    for (const FailedEntry& failed : summary.failed_check) failed_fields.push_back(failed.failure.field);
    if (c.every_entry) {
      EXPECT_EQ(failed_fields, std::vector<Field>(3, c.field));
      EXPECT_TRUE(summary.printed.empty());
    } else {
      EXPECT_EQ(failed_fields, std::vector<Field>{c.field});
      EXPECT_EQ(Names(summary.printed), (std::vector<std::u16string>{u"青木", u"松本"}));
      EXPECT_EQ(WaybillsOf(entries[0]), 1);
      EXPECT_EQ(WaybillsOf(entries[1]), 0);
      EXPECT_EQ(WaybillsOf(entries[2]), 1);
    }
    covered.insert(c.field);
  }
  // Every field of the destination comes before the sender's in the enumeration.
  std::set<Field> destination_fields;
  for (Field field : AllFields())
    if (field < Field::SenderPostalCodeSize) destination_fields.insert(field);
  EXPECT_EQ(covered, destination_fields);
}

// Each sender field failing in turn refuses the batch before anything prints, naming it.
TEST_F(BatchPrintTest, EachSenderFieldFailingRefusesTheBatchNamingIt) {
  struct Case {
    Field field;
    void (*spoil)(WaybillForm&);
  };
  const Case cases[] = {
      {Field::SenderPostalCodeSize, [](WaybillForm& f) { f.sender_sizes.postal_code.text = u"9"; }},
      {Field::SenderTelephoneSize, [](WaybillForm& f) { f.sender_sizes.telephone.text = u"31"; }},
      {Field::SenderAddressSize, [](WaybillForm& f) { f.sender_sizes.address.text = u"abc"; }},
      {Field::SenderNameSize, [](WaybillForm& f) { f.sender_sizes.name.text = u""; }},
      {Field::SenderPostalCode, [](WaybillForm& f) { f.sender.postal_code.text = u"53-0001"; }},
      {Field::SenderTelephone, [](WaybillForm& f) { f.sender.telephone.text = u"12"; }},  // goes on, still refused
      {Field::SenderAddress, [](WaybillForm& f) { f.sender.address.text = std::u16string(20, u'住'); }},
      {Field::SenderName, [](WaybillForm& f) { f.sender.name.text = std::u16string(20, u'金'); }},
  };
  const AddressFields<TextBox> sender = form.sender;
  const AddressFields<TextBox> sender_sizes = form.sender_sizes;
  const std::vector<BookEntry> entries = {Entry(1, u"青木")};
  book.Hold(entries);
  std::set<Field> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Utf8(FieldName(c.field)));
    form.sender = sender;
    form.sender_sizes = sender_sizes;
    c.spoil(form);
    const BatchSummary summary = PrintBatch(form, entries, book, [](std::size_t, std::size_t) { return true; });
    EXPECT_EQ(summary.refused,
              std::u16string(FieldName(c.field)) +
                  u"がチェックを通りません。赤い欄を直してから一括印刷してください。何も印刷していません。");
    EXPECT_TRUE(printer.printed.empty());
    form.TakeFocusRequest();
    covered.insert(c.field);
  }
  std::set<Field> sender_fields;
  for (Field field : AllFields())
    if (field >= Field::SenderPostalCodeSize) sender_fields.insert(field);
  EXPECT_EQ(covered, sender_fields);
}

TEST_F(BatchPrintTest, CancelAndAPrinterFailureStopBetweenWaybillsAndSayWhatPrinted) {
  const std::vector<BookEntry> entries = {Entry(1, u"青木"), Entry(2, u"松本"), Entry(3, u"森")};
  book.Hold(entries);
  {
    SCOPED_TRACE("中止 after the first waybill");
    const BatchSummary summary =
        PrintBatch(form, entries, book, [](std::size_t done, std::size_t) { return done < 1; });
    EXPECT_EQ(printer.documents_ended, 1);
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(Names(summary.printed), std::vector<std::u16string>{u"青木"});
    EXPECT_EQ(Names(summary.not_reached), (std::vector<std::u16string>{u"松本", u"森"}));
    EXPECT_EQ(book.marked, std::vector<std::int64_t>{1});
    EXPECT_EQ(PictureOf(form), typed);
    EXPECT_TRUE(Contains(SummaryText(summary), u"中止しました。")) << testing::Utf8(SummaryText(summary));
  }
  {
    SCOPED_TRACE("the printer fails on the second waybill");
    printer.documents_ended = 0;
    book.marked.clear();
    printer.before = [this](const std::string& call) {
      if (call == "PrintText" && printer.documents_ended == 1) throw Failure(FailureCode::PrinterFailure, "offline");
    };
    const BatchSummary summary = PrintBatch(form, entries, book, [](std::size_t, std::size_t) { return true; });
    EXPECT_EQ(Names(summary.printed), std::vector<std::u16string>{u"青木"});
    ASSERT_TRUE(summary.printer_failed);
    EXPECT_EQ(summary.printer_failed->name, u"松本");
    EXPECT_EQ(Names(summary.not_reached), std::vector<std::u16string>{u"森"});
    EXPECT_FALSE(summary.cancelled);
    EXPECT_EQ(book.marked, std::vector<std::int64_t>{1});
    EXPECT_EQ(form.print_button.caption, kCannotPrint);
    EXPECT_EQ(PictureOf(form), typed);
    const std::u16string text = SummaryText(summary);
    EXPECT_TRUE(Contains(text, u"松本（03-3211-4562）で止めました")) << testing::Utf8(text);
    EXPECT_TRUE(Contains(text, u"印刷していないお届け先:\n　森")) << testing::Utf8(text);
  }
}

TEST_F(BatchPrintTest, EachEntryPrintsAsTheBookHoldsItWhenTheRunStartsAndItsDateIsKeptAsItGoesOut) {
  const std::vector<BookEntry> shown = {Entry(1, u"青木"), Entry(2, u"松本"), Entry(3, u"森")};
  book.Hold(shown);
  // Another desk moved 青木 to Sapporo and removed 松本 after this window listed them, and
  // changes 森 while its waybill prints.
  BookEntry moved = book.held.at(1);
  moved.postal_code = u"060-0001";
  moved.address = u"北海道札幌市中央区\r\n北一条西";
  moved.version = 2;
  book.held[1] = moved;
  book.held.erase(2);
  book.changed_while_printing = {3};

  std::vector<std::vector<std::int64_t>> dated_before;
  const BatchSummary summary = PrintBatch(form, shown, book, [&](std::size_t, std::size_t) {
    dated_before.push_back(book.marked);
    return true;
  });

  EXPECT_EQ(book.readings, 1) << "the chosen entries are read again together, once";
  EXPECT_EQ(Names(summary.printed), (std::vector<std::u16string>{u"青木", u"森"}));
  EXPECT_EQ(printer.documents_ended, 2);
  EXPECT_EQ(std::count_if(printer.printed.begin(), printer.printed.end(),
                          [](const testing::PrintedText& p) { return p.text == u"札"; }),
            1)
      << "青木's waybill carries the new address";
  EXPECT_EQ(WaybillsOf(shown[1]), 0) << "a removed entry is not printed";
  ASSERT_EQ(summary.printed_changed.size(), 1u);
  EXPECT_EQ(summary.printed_changed[0].address, moved.address);
  EXPECT_EQ(Names(summary.removed), std::vector<std::u16string>{u"松本"});
  EXPECT_EQ(Names(summary.changed_while_printing), std::vector<std::u16string>{u"森"});
  // Each date is kept as soon as its waybill is taken, before the next entry; 森 changed
  // meanwhile, so its new content gets no date it never printed with.
  EXPECT_EQ(dated_before, (std::vector<std::vector<std::int64_t>>{{}, {1}, {1}}));
  EXPECT_EQ(book.marked, std::vector<std::int64_t>{1});
  EXPECT_EQ(PictureOf(form), typed);

  const std::u16string text = SummaryText(summary);
  EXPECT_TRUE(
      text.starts_with(u"2枚印刷しました。1件は内容が変わっていたので新しい内容で印刷しました。"
                       u"1件は削除されていたため印刷していません。"))
      << testing::Utf8(text);
  EXPECT_TRUE(Contains(text, u"削除されていたため印刷していないお届け先:\n　松本（03-3211-4562）"))
      << testing::Utf8(text);
  const std::size_t unkept = text.find(u"最終印刷日を記録していないお届け先:\n　森（03-3211-4563）\n");
  EXPECT_NE(unkept, std::u16string::npos) << testing::Utf8(text);
  EXPECT_EQ(unkept, text.rfind(u"最終印刷日を記録していないお届け先:")) << "listed once: " << testing::Utf8(text);
}

TEST_F(BatchPrintTest, ABookThatCannotBeReadPrintsNothingFromTheListsMemory) {
  book.unreadable = true;
  bool asked = false;
  const BatchSummary summary = PrintBatch(form, std::vector{Entry(1, u"青木")}, book, [&](std::size_t, std::size_t) {
    asked = true;
    return true;
  });
  EXPECT_FALSE(asked);
  EXPECT_EQ(printer.documents_ended, 0);
  EXPECT_TRUE(Contains(SummaryText(summary), u"お届け先帳を読めないため、一括印刷していません"))
      << testing::Utf8(SummaryText(summary));
  EXPECT_EQ(PictureOf(form), typed);
}

TEST_F(BatchPrintTest, DatesTheBookCannotKeepAreToldAndTheWaybillsStillCount) {
  book.locked = true;
  book.Hold({Entry(1, u"青木")});
  const BatchSummary summary =
      PrintBatch(form, std::vector{Entry(1, u"青木")}, book, [](std::size_t, std::size_t) { return true; });
  EXPECT_EQ(printer.documents_ended, 1);
  EXPECT_EQ(Names(summary.printed), std::vector<std::u16string>{u"青木"});
  EXPECT_TRUE(Contains(SummaryText(summary), u"最終印刷日をお届け先帳に記録できませんでした: お届け先帳は別の"));
}

// Nothing is worth printing without a printer, nor with a sender that every waybill would
// carry wrong: the run refuses before the first entry.
struct Refusal {
  const char* what;
  void (*spoil)(WaybillForm&);
  const char16_t* told;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }

class RefusedBatch : public BatchPrintTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedBatch, BeforeTheFirstEntryWithTheReason) {
  GetParam().spoil(form);
  const std::vector<std::string> before = PictureOf(form);
  bool asked = false;
  const BatchSummary summary = PrintBatch(form, std::vector{Entry(1, u"青木")}, book, [&](std::size_t, std::size_t) {
    asked = true;
    return true;
  });
  EXPECT_TRUE(Contains(SummaryText(summary), GetParam().told)) << testing::Utf8(SummaryText(summary));
  EXPECT_FALSE(asked);
  EXPECT_TRUE(printer.printed.empty());
  EXPECT_TRUE(book.marked.empty());
  // The destination is untouched; a failing sender is left marked, as its check button would.
  const std::vector<std::string> after = PictureOf(form);
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i].starts_with("sender") || after[i].starts_with("preview.sender")) continue;
    EXPECT_EQ(after[i], before[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBatch,
    ::testing::Values(Refusal{"no_printer", [](WaybillForm& f) { f.chosen_printer = kNoPrinter; },
                              u"プリンターが選ばれていません"},
                      Refusal{"sender_telephone", [](WaybillForm& f) { f.sender.telephone.text = u"06-ABC"; },
                              u"ご依頼主の電話番号がチェックを通りません"},
                      Refusal{"sender_size", [](WaybillForm& f) { f.sender_sizes.name.text = u"99"; },
                              u"ご依頼主の氏名のフォントサイズがチェックを通りません"}));

}  // namespace
}  // namespace hakobune
