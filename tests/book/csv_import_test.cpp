// From CSV records to book entries and back: headers mapped by name and alias, every row
// checked as the book's entry form checks it with bad rows listed by line, column and
// reason, and the export refusing a character its encoding cannot hold rather than losing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include "book/csv_import.h"
#include "book/csv_writer.h"
#include "support/book_generator.h"
#include "support/form_fixture.h"
#include "support/unicode_text.h"

namespace hakobune {
namespace {

using testing::Show;
using testing::Utf8;

class CsvImportTest : public testing::FormTest {
 protected:
  void SetUp() override { form.Load(); }
  ImportPlan Plan(const std::u16string& text) { return PlanImport(ReadCsv(Utf8(text)), form); }
};

BookEntry Entry(const std::u16string& name, const std::u16string& telephone) {
  BookEntry entry;
  entry.name = name;
  entry.telephone = telephone;
  entry.postal_code = u"100-0005";
  entry.address = u"東京都千代田区丸の内\r\n一丁目１－１\r\n丸の内ビル３階";
  entry.item_name = u"書類";
  entry.handling = 1;
  entry.time_band = 0;
  entry.cool = 2;
  entry.company = u"総務部, \"第二\"";
  entry.note = u"月曜着\r\n受付に預ける";
  entry.reading = u"ヤマダ　ハナコ";
  return entry;
}

TEST_F(CsvImportTest, HeadersAreMappedByNameWhateverTheirWidthWithTheirAliases) {
  const ColumnMapping mapping = MapColumns(
      {u"お名前", u"ＴＥＬ", u"〒", u"住所１", u"住所２", u"会社名", u"備考", u"配達時間帯", u"FAX", u"氏名"});
  const std::vector<std::optional<BookColumn>> expected = {
      BookColumn::Name,    BookColumn::Telephone, BookColumn::PostalCode, BookColumn::Address1, BookColumn::Address2,
      BookColumn::Company, BookColumn::Note,      BookColumn::TimeBand,   std::nullopt,         std::nullopt};
  EXPECT_EQ(mapping.columns, expected);
  EXPECT_EQ(mapping.unmapped, (std::vector<std::u16string>{u"FAX", u"氏名"}));  // unknown, and a second name
  EXPECT_TRUE(mapping.usable());

  // Without a name column, 会社名 is the name; the columns a destination needs are named.
  const ColumnMapping companies = MapColumns({u"会社名", u"電話"});
  EXPECT_EQ(companies.columns.front(), BookColumn::Name);
  EXPECT_EQ(companies.missing, (std::vector<std::u16string>{u"郵便番号", u"住所（住所1）"}));
  EXPECT_FALSE(companies.usable());
}

TEST_F(CsvImportTest, RowsAreCheckedAsTheEntryFormChecksThemAndNormalised) {
  const ImportPlan plan = Plan(
      u"郵便番号,電話番号,住所,氏名,品名,ワレモノ・なまもの,お届け時間帯,クール\r\n"
      u"１２３－４５６７,03-3211-4567,\"大阪府大阪市\n北区梅田\",山田,花瓶,ﾜﾚﾓﾉ,１２－１４,なし\r\n");
  ASSERT_TRUE(plan.ready()) << (plan.bad.empty() ? "" : Show(plan.bad[0].reason));
  ASSERT_EQ(plan.entries.size(), 1u);
  const BookEntry& entry = plan.entries[0];
  EXPECT_EQ(entry.postal_code, u"123-4567");
  EXPECT_EQ(entry.address, u"大阪府大阪市\r\n北区梅田");
  EXPECT_EQ(entry.handling, 0);
  EXPECT_EQ(entry.time_band, 1);
  EXPECT_EQ(entry.cool, 2);
}

// Other programs head the reading in many ways; each, in either width or kana, is the
// reading, and it is kept in full-width katakana.
TEST_F(CsvImportTest, TheReadingIsTakenUnderAnyOfItsNamesAndKeptInKatakana) {
  for (const char16_t* header :
       {u"フリガナ", u"ふりがな", u"ﾌﾘｶﾞﾅ", u"カナ", u"ｶﾅ", u"ヨミ", u"よみ", u"読み", u"ﾖﾐ"}) {
    const ImportPlan plan =
        Plan(u"氏名," + std::u16string(header) +
             u",郵便番号,電話番号,住所\r\n山田　花子,ﾔﾏﾀﾞ ﾊﾅｺ,100-0005,03-3211-4567,東京都千代田区\r\n");
    ASSERT_TRUE(plan.ready()) << Show(header);
    ASSERT_EQ(plan.entries.size(), 1u);
    EXPECT_EQ(plan.entries[0].reading, u"ヤマダ ハナコ") << Show(header);
  }
  EXPECT_EQ(ColumnLabel(BookColumn::Reading), u"フリガナ");
}

TEST_F(CsvImportTest, BadRowsAreListedWithTheLineTheyStartOnTheColumnAndTheReason) {
  const std::u16string long_line(2000, u'東');
  const ImportPlan plan = Plan(
      u"氏名,郵便番号,電話番号,住所1,住所2,クール\r\n"
      u"良い行,100-0005,03-3211-4567,\"東京都\r\n千代田区\",,\r\n"  // lines 2 and 3
      u"郵便番号,12-345,03-3211-4567,東京都,,\r\n"
      u"長い住所,100-0005,03-3211-4567," +
      long_line +
      u",,\r\n"
      u"クール,100-0005,03-3211-4567,東京都,,常温\r\n"
      u"列が足りない,100-0005\r\n"
      u"\"改行\n氏名\",100-0005,03-3211-4567,東京都,,\r\n"  // lines 8 and 9
      u",100-0005,03-3211-4567,東京都,,\r\n"
      u"幅,100-0005,03-3211-4567,東京都千代田区丸の内一丁目一番一号丸の内ビルディング三十五階,,\r\n"
      u"山田\u202E郎太,100-0005,03-3211-4567,東京都,,\r\n"
      u"見えない住所,100-0005,03-3211-4567,東京都,千代田区\u200B丸の内,\r\n"
      u"制御文字,100-0005,03-3211\t-4567,東京都,,\r\n");
  EXPECT_FALSE(plan.ready());
  EXPECT_EQ(plan.entries.size(), 1u);
  const struct {
    std::size_t line;
    std::u16string column, reason;
  } expected[] = {
      {4, u"郵便番号", u"郵便番号が正しくありません"},
      {5, u"住所1", u"2000 文字あります"},
      {6, u"クール", u"「常温」は使えません。空欄か、冷凍・冷蔵 のどれか"},
      {7, u"", u"列の数が見出しと違います（見出しは 6 列、この行は 2 列）"},
      {8, u"氏名", u"改行を含められません"},
      {10, u"氏名", u"氏名が空です"},
      {11, u"住所1", u"住所が送り状の枠に収まりません"},
      {12, u"氏名", u"氏名に見えない文字（U+202E）が入っています"},
      {13, u"住所2", u"住所に見えない文字（U+200B）が入っています"},
      {14, u"電話番号", u"電話番号に見えない文字（U+0009）が入っています"},
  };
  std::string listed;
  for (const BadRow& bad : plan.bad)
    listed += std::to_string(bad.line) + " " + Show(bad.column + u": " + bad.reason) + "\n";
  ASSERT_EQ(plan.bad.size(), std::size(expected)) << listed;
  for (std::size_t i = 0; i < plan.bad.size(); ++i) {
    EXPECT_EQ(plan.bad[i].line, expected[i].line) << i;
    EXPECT_EQ(plan.bad[i].column, expected[i].column) << i;
    EXPECT_NE(plan.bad[i].reason.find(expected[i].reason), std::u16string::npos) << Show(plan.bad[i].reason);
  }
}

// Each field of the destination failing in turn is refused under the file's own header of
// its column (aliases here, so that a field without its column falls back to its own name
// and fails) with the sentence of its reason. A size box is the form's and fails every row, under its own name;
// a CSV row brings no delivery date, so that field cannot fail here.
TEST_F(CsvImportTest, EachFailingFieldIsListedUnderItsColumnWithItsReason) {
  struct Case {
    Field field;
    const char16_t* row;  // お名前,〒,電話,住所1,住所2,品物
    void (*spoil)(WaybillForm&);
    const char16_t* column;
    const char16_t* reason;
  };
  const auto keep = [](WaybillForm&) {};
  const std::u16string valid = u"山田,100-0005,03-3211-4567,東京都,丸の内,書類";
  const Case cases[] = {
      {Field::DestinationPostalCodeSize, valid.c_str(),
       [](WaybillForm& f) { f.destination_sizes.postal_code.text = u"9"; }, u"郵便番号のフォントサイズ",
       u"郵便番号のフォントサイズがチェックを通りません。"},
      {Field::DestinationTelephoneSize, valid.c_str(),
       [](WaybillForm& f) { f.destination_sizes.telephone.text = u"31"; }, u"電話番号のフォントサイズ",
       u"電話番号のフォントサイズがチェックを通りません。"},
      {Field::DestinationAddressSize, valid.c_str(), [](WaybillForm& f) { f.destination_sizes.address.text = u"abc"; },
       u"住所のフォントサイズ", u"住所のフォントサイズがチェックを通りません。"},
      {Field::DestinationNameSize, valid.c_str(), [](WaybillForm& f) { f.destination_sizes.name.text = u""; },
       u"氏名のフォントサイズ", u"氏名のフォントサイズがチェックを通りません。"},
      {Field::DeliveryDateSize, valid.c_str(), [](WaybillForm& f) { f.destination_sizes.delivery_date.text = u"9.99"; },
       u"お届け予定日のフォントサイズ", u"お届け予定日のフォントサイズがチェックを通りません。"},
      {Field::ItemNameSize, valid.c_str(), [](WaybillForm& f) { f.destination_sizes.item_name.text = u"-15"; },
       u"品名のフォントサイズ", u"品名のフォントサイズがチェックを通りません。"},
      {Field::DestinationPostalCode, u"山田,12-34567,03-3211-4567,東京都,丸の内,書類", keep, u"〒",
       u"郵便番号が正しくありません（7 桁の数字、123-4567 の形）。"},
      {Field::DestinationTelephone, u"山田,100-0005,0312345678,東京都,丸の内,書類", keep, u"電話",
       u"電話番号が正しくありません（数字とハイフンで、送り状の枠に収まる長さ）。"},
      {Field::DestinationAddress, u"山田,100-0005,03-3211-4567,東京都,丸の内丸の内丸の内丸の内丸の内丸の内丸の内,書類",
       keep, u"住所1", u"住所が送り状の枠に収まりません（1 行の文字数か行数が多すぎます）。"},
      {Field::DestinationName, u"山田山田山田山田山田山田山田山田,100-0005,03-3211-4567,東京都,丸の内,書類", keep,
       u"お名前", u"氏名が送り状の枠に収まりません（文字数が多すぎます）。"},
      {Field::ItemName, u"山田,100-0005,03-3211-4567,東京都,丸の内,書類書類書類書類書類書類書類書類書類書類", keep,
       u"品物", u"品名が送り状の枠に収まりません（文字数が多すぎます）。"},
  };
  const DestinationSizes<TextBox> sizes = form.destination_sizes;
  std::set<Field> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(FieldName(c.field)));
    form.destination_sizes = sizes;
    c.spoil(form);
    const ImportPlan plan = Plan(u"お名前,〒,電話,住所1,住所2,品物\r\n" + std::u16string(c.row) + u"\r\n");
    ASSERT_EQ(plan.bad.size(), 1u);
    EXPECT_EQ(plan.bad[0].column, c.column);
    EXPECT_EQ(plan.bad[0].reason, c.reason);
    covered.insert(c.field);
  }
  std::set<Field> expected;
  for (Field field : AllFields())
    if (field < Field::SenderPostalCodeSize && field != Field::DeliveryDate) expected.insert(field);
  EXPECT_EQ(covered, expected);
}

TEST_F(CsvImportTest, CompanyAndNoteAreKeptWithoutTheCharactersThatDoNotShow) {
  const ImportPlan plan = Plan(
      u"氏名,郵便番号,電話番号,住所,会社名,メモ\r\n"
      u"山田,100-0005,03-3211-4567,東京都,\u202E部務総\u202C\u200B,\"月曜\uFEFF着\n受付\t預け\"\r\n");
  ASSERT_TRUE(plan.ready()) << (plan.bad.empty() ? "" : Show(plan.bad[0].reason));
  ASSERT_EQ(plan.entries.size(), 1u);
  EXPECT_EQ(plan.entries[0].company, u"部務総");
  EXPECT_EQ(plan.entries[0].note, u"月曜着\r\n受付預け");
}

TEST_F(CsvImportTest, ExportThenImportGivesTheSameEntriesInEitherEncoding) {
  std::vector<BookEntry> entries = {Entry(u"山田　花子", u"03-3211-4567"), Entry(u"ｽｽﾞｷ ｲﾁﾛｳ", u"06-6345-1234")};
  entries[1].address = u"大阪府大阪市北区";
  entries[1].handling = 2;
  entries[1].time_band = 6;
  entries[1].cool = 0;
  entries[1].company.clear();
  entries[1].note = u" 前後に空白 ";
  for (CsvEncoding encoding : {CsvEncoding::Cp932, CsvEncoding::Utf8WithBom}) {
    const CsvWriting writing = WriteBookCsv(entries, encoding);
    ASSERT_TRUE(writing.ok()) << Show(writing.refused->reason);
    const CsvDocument document = ReadCsv(writing.bytes);
    EXPECT_EQ(document.encoding(), encoding);
    EXPECT_EQ(document.Record(0).fields.size(), ExportColumns().size());
    const ImportPlan plan = PlanImport(document, form);
    ASSERT_TRUE(plan.ready()) << (plan.bad.empty() ? "" : Show(plan.bad[0].reason));
    EXPECT_EQ(plan.entries, entries);
  }
}

// A file is planned without keeping its entries and read again for the import: the
// preview's pieces and the import's hold every entry once, a file with many bad rows counts
// them all and lists the first, and a file changed since its plan is refused.
TEST_F(CsvImportTest, AFileIsPlannedWithoutItsEntriesAndReadAgainInPiecesForTheImport) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder.path() / "okurisaki.csv";
  const std::vector<BookEntry> book = testing::GeneratedBook(2 * kImportPieceEntries + 500);
  testing::WriteBytes(file, WriteBookCsv(book, CsvEncoding::Cp932).bytes);
  std::vector<std::size_t> counted;
  const ImportPlan plan =
      PlanFileImport(file, form, {}, [&counted](std::span<const BookEntry> piece) { counted.push_back(piece.size()); });
  ASSERT_TRUE(plan.ready()) << (plan.bad.empty() ? "" : Show(plan.bad[0].reason));
  EXPECT_EQ(plan.accepted, book.size());
  EXPECT_EQ(plan.entries, std::vector<BookEntry>(book.begin(), book.begin() + kPreviewEntries));
  EXPECT_EQ(counted, (std::vector<std::size_t>{kImportPieceEntries, kImportPieceEntries, 500}));

  std::vector<BookEntry> imported;
  ReadPlannedEntries(file, plan, form, {}, [&imported](std::span<const BookEntry> piece) {
    EXPECT_LE(piece.size(), kImportPieceEntries);
    imported.insert(imported.end(), piece.begin(), piece.end());
  });
  EXPECT_EQ(imported, book);

  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
  try {
    ReadPlannedEntries(file, plan, form, {}, [](std::span<const BookEntry>) {});
    ADD_FAILURE() << "a file changed since its plan was read";
  } catch (const CsvFailure& failure) {
    EXPECT_TRUE(failure.message().starts_with(u"読み込み中にファイルが変わりました")) << Show(failure.message());
  }

  std::u16string bad = u"氏名,郵便番号,電話番号,住所1\r\n";
  for (std::size_t i = 0; i < kMostBadRowsListed + 500; ++i) bad += u"山田,12-345,03-3211-4567,東京都\r\n";
  bad += u"鈴木,100-0005,03-3211-4567,東京都\r\n";
  testing::WriteBytes(file, Utf8(bad));
  counted.clear();
  const ImportPlan refused =
      PlanFileImport(file, form, {}, [&counted](std::span<const BookEntry> piece) { counted.push_back(piece.size()); });
  EXPECT_FALSE(refused.ready());
  EXPECT_EQ(refused.bad_rows, kMostBadRowsListed + 500);
  EXPECT_EQ(refused.bad.size(), kMostBadRowsListed);
  EXPECT_EQ(refused.bad.back().line, kMostBadRowsListed + 1);
  EXPECT_EQ(refused.accepted, 1u);
  EXPECT_TRUE(counted.empty()) << "a file that is not imported is not looked for in the book";
}

// What a spreadsheet would run is written after an apostrophe, and the import takes
// exactly one away where the export put one, whatever the field held.
TEST(CsvFormulaGuardTest, FieldsThatWouldBeFormulasGetAnApostropheThatTheImportTakesAway) {
  const struct {
    std::u16string kept, written;
  } cases[] = {
      {u"=cmd|'/C calc'!A0", u"'=cmd|'/C calc'!A0"},
      {u"+81", u"'+81"},
      {u"-5度で保管", u"'-5度で保管"},
      {u"@SUM(1+1)", u"'@SUM(1+1)"},
      {u"\t字下げ", u"'\t字下げ"},
      {u"\r\n二行目から", u"'\r\n二行目から"},
      {u"＝１＋１", u"'＝１＋１"},
      {u"＋", u"'＋"},
      {u"－５", u"'－５"},
      {u"＠ホーム", u"'＠ホーム"},
      // Apostrophes already before a formula character: one more, so the import gives them back.
      {u"'=A1", u"''=A1"},
      {u"''＋1", u"'''＋1"},
      // Nothing a spreadsheet runs: written as it is.
      {u"", u""},
      {u"'", u"'"},
      {u"''", u"''"},
      {u"'引用'", u"'引用'"},
      {u"a=b", u"a=b"},
      {u" =1", u" =1"},
      {u"\n改行", u"\n改行"},
      {u"・", u"・"},
      {u"ー", u"ー"},
  };
  for (const auto& field : cases) {
    std::u16string written = field.kept;
    AddFormulaGuard(written);
    EXPECT_EQ(written, field.written) << Show(field.kept);
    EXPECT_EQ(WithoutFormulaGuard(written), field.kept) << Show(field.written);
    EXPECT_FALSE(OpensFormula(written)) << Show(written);
  }
}

TEST_F(CsvImportTest, ExportedFormulasAreTextInTheFileAndTheSameEntriesOnImport) {
  std::vector<BookEntry> entries = {Entry(u"=cmd|'/C calc'!A0", u"03-3211-4567"), Entry(u"鈴木", u"06-6345-1234")};
  entries[0].company = u"=HYPERLINK(\"http://example.invalid/\"&C2&D2,\"詳細\")";
  entries[0].note = u"@SUM(1+1)*cmd|' /C calc'!A0";
  entries[0].item_name = u"-20度で保管";
  entries[0].address = u"東京都千代田区\r\n＋丸の内\r\n－１";
  // The longest note the import takes, guarded one character longer in the file.
  entries[1].note = u"'=" + std::u16string(kMostNoteCharacters - 2, u'あ');
  for (CsvEncoding encoding : {CsvEncoding::Cp932, CsvEncoding::Utf8WithBom}) {
    const CsvWriting writing = WriteBookCsv(entries, encoding);
    ASSERT_TRUE(writing.ok()) << Show(writing.refused->reason);
    const CsvDocument document = ReadCsv(writing.bytes);
    ASSERT_EQ(document.size(), 3u);
    const std::vector<std::u16string> first = document.Record(1).fields;
    ASSERT_EQ(first.size(), ExportColumns().size());
    const auto field = [&first](BookColumn column) {
      const auto at = std::find(ExportColumns().begin(), ExportColumns().end(), column);
      return first[static_cast<std::size_t>(at - ExportColumns().begin())];
    };
    EXPECT_EQ(field(BookColumn::Name), u"'=cmd|'/C calc'!A0");
    EXPECT_EQ(field(BookColumn::Company), u"'" + entries[0].company);
    EXPECT_EQ(field(BookColumn::PostalCode), u"100-0005");
    EXPECT_EQ(field(BookColumn::Address2), u"'＋丸の内");
    EXPECT_EQ(field(BookColumn::Address3), u"'－１");
    EXPECT_EQ(field(BookColumn::ItemName), u"'-20度で保管");
    EXPECT_EQ(first.back(), u"'@SUM(1+1)*cmd|' /C calc'!A0");
    EXPECT_EQ(document.Record(2).fields.back(), u"'" + entries[1].note);
    for (const CsvRecord& record : document.Records())
      for (const std::u16string& field : record.fields) EXPECT_FALSE(OpensFormula(field)) << Show(field);

    const ImportPlan plan = PlanImport(document, form);
    ASSERT_TRUE(plan.ready()) << (plan.bad.empty() ? "" : Show(plan.bad[0].reason));
    EXPECT_EQ(plan.entries, entries);
    EXPECT_EQ(plan.formula_fields, 0u);  // guarded, nothing in the file is a formula
  }
}

TEST_F(CsvImportTest, ThePlanListsTheFieldsASpreadsheetWouldTakeForFormulas) {
  const ImportPlan plan = Plan(
      u"氏名,郵便番号,電話番号,住所1,FAX,メモ\r\n"
      u"=1+1,100-0005,03-3211-4567,東京都,-1,'=守られている\r\n"  // the FAX column is not kept
      u"鈴木,100-0005,03-3211-4567,＠東京都,,\"\n@二行目\"\r\n"   // a formula only after a line break is none
      u"佐藤,12-345,03-3211-4567,東京都,,\"+" +
      std::u16string(100, u'長') + u"\"\r\n");  // a bad row's formulas are listed too
  const struct {
    std::size_t line;
    std::u16string column, text;
  } expected[] = {
      {2, u"氏名", u"=1+1"},
      {3, u"住所1", u"＠東京都"},
      {5, u"メモ", u"+" + std::u16string(59, u'長')},
  };
  ASSERT_EQ(plan.formulas.size(), std::size(expected));
  EXPECT_EQ(plan.formula_fields, std::size(expected));
  for (std::size_t i = 0; i < plan.formulas.size(); ++i) {
    EXPECT_EQ(plan.formulas[i].line, expected[i].line) << i;
    EXPECT_EQ(plan.formulas[i].column, expected[i].column) << i;
    EXPECT_EQ(plan.formulas[i].text, expected[i].text) << i;
  }
  ASSERT_EQ(plan.entries.size(), 2u);
  EXPECT_EQ(plan.entries[0].name, u"=1+1");
  EXPECT_EQ(plan.entries[0].note, u"=守られている");
  EXPECT_EQ(plan.entries[1].address, u"＠東京都");
  ASSERT_EQ(plan.bad.size(), 1u);
  EXPECT_EQ(plan.bad[0].line, 5u);
}

TEST_F(CsvImportTest, ExportRefusesACharacterItsEncodingCannotHoldNamingRowAndColumn) {
  std::vector<BookEntry> entries = {Entry(u"山田", u"03-3211-4567"), Entry(u"鈴木", u"06-6345-1234")};
  entries[1].note = u"9時\u301C12時";  // WAVE DASH: code page 932 would turn it into U+FF5E
  const CsvWriting wave = WriteBookCsv(entries, CsvEncoding::Cp932);
  ASSERT_FALSE(wave.ok());
  EXPECT_TRUE(wave.bytes.empty());
  EXPECT_EQ(wave.refused->line, 4u);  // the header, then 山田's record over lines 2 and 3 (its note has a line break)
  EXPECT_EQ(wave.refused->column, u"メモ");
  EXPECT_NE(wave.refused->reason.find(u"「鈴木」（06-6345-1234）のメモの「\u301C」"), std::u16string::npos)
      << Show(wave.refused->reason);

  entries[1].note.clear();
  entries[1].company = u"花屋\U0001F490";
  const CsvWriting emoji = WriteBookCsv(entries, CsvEncoding::Cp932);
  ASSERT_FALSE(emoji.ok());
  EXPECT_EQ(emoji.refused->column, u"会社名・部署");
  EXPECT_NE(emoji.refused->reason.find(u"「\U0001F490」"), std::u16string::npos) << Show(emoji.refused->reason);
  // UTF-8 holds both; only an unpaired surrogate, which no encoding holds, is refused there.
  EXPECT_TRUE(WriteBookCsv(entries, CsvEncoding::Utf8WithBom).ok());
  entries[0].name = u"壊れた\xD800";
  EXPECT_FALSE(WriteBookCsv(entries, CsvEncoding::Utf8).ok());
}

// A large book is written a piece at a time: the file is the same byte for byte, and a
// refusal in a later piece counts its line from the top of the file.
TEST_F(CsvImportTest, ABookWrittenInPiecesIsTheSameFileAndARefusalCountsLinesAcrossPieces) {
  std::vector<BookEntry> entries;
  for (const char16_t* name : {u"山田", u"鈴木", u"佐藤", u"田中", u"高橋"})
    entries.push_back(Entry(name, u"03-3211-4567"));
  entries[1].address = u"東京都\r\n丸の内";
  for (const CsvEncoding encoding : {CsvEncoding::Cp932, CsvEncoding::Utf8WithBom}) {
    const CsvWriting whole = WriteBookCsv(entries, encoding);
    ASSERT_TRUE(whole.ok());
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
      BookCsvWriter writer(encoding);
      std::string bytes;
      for (std::size_t start = 0; start < entries.size(); start += piece) {
        ASSERT_TRUE(writer.Add(std::span(entries).subspan(start, std::min(piece, entries.size() - start))));
        bytes += writer.TakeBytes();
      }
      EXPECT_EQ(bytes, whole.bytes) << "pieces of " << piece;
    }
  }
  entries[3].note = u"9時\u301C12時";
  const CsvWriting whole = WriteBookCsv(entries, CsvEncoding::Cp932);
  BookCsvWriter writer(CsvEncoding::Cp932);
  EXPECT_TRUE(writer.Add(std::span(entries).first(2)));
  EXPECT_FALSE(writer.Add(std::span(entries).subspan(2)));
  ASSERT_TRUE(writer.refused().has_value());
  EXPECT_EQ(writer.refused()->line, whole.refused->line);
  EXPECT_EQ(writer.refused()->reason, whole.refused->reason);
}

}  // namespace
}  // namespace hakobune
