#include <string>

#include "base/file_name_text.h"
#include "settings/settings_file.h"

namespace hakobune {

namespace {

// A path as the operator reads it; a byte that is not UTF-8 shows as U+FFFD.
std::u16string PathText(const std::filesystem::path& path) {
  try {
    return path.u16string();
  } catch (const std::exception&) {
    std::u16string text;
    for (unsigned char byte : path.string()) text += byte < 0x80 ? char16_t(byte) : u'\uFFFD';
    return text;
  }
}

std::u16string Number(long value) {
  std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

// Each item of the file in the words of the window, and how the operator mends it. Every
// writer reads the items it does not own and writes them back, so a character that a
// damaged file holds in one item stops the printer, offset and font saves too: the
// message must lead the operator to the one operation that replaces that item.
struct ItemWords {
  const char16_t* name;
  const char16_t* mend;  // empty: correct the box and register again
};

constexpr ItemWords kItemWords[kSettingsItemCount] = {
    {u"プリンター名", u"「プリンター選択」でプリンターを選び直してください。"},
    {u"印刷位置", u"「印刷位置登録」をもう一度クリックしてください。"},
    {u"フォント名", u"「フォント」でフォントを選び直してください。"},
    {u"ご依頼主の郵便番号", u""},
    {u"ご依頼主の郵便番号のフォントサイズ", u""},
    {u"ご依頼主の電話番号", u""},
    {u"ご依頼主の電話番号のフォントサイズ", u""},
    {u"ご依頼主の住所", u""},
    {u"ご依頼主の住所のフォントサイズ", u""},
    {u"ご依頼主の氏名", u""},
    {u"ご依頼主の氏名のフォントサイズ", u""},
    {u"お届け先の郵便番号のフォントサイズ", u""},
    {u"お届け先の電話番号のフォントサイズ", u""},
    {u"お届け先の住所のフォントサイズ", u""},
    {u"お届け先の氏名のフォントサイズ", u""},
    {u"お届け予定日のフォントサイズ", u""},
    {u"品名のフォントサイズ", u""},
};

std::u16string ItemAndMend(int item_index) {
  if (item_index < 0 || item_index >= kSettingsItemCount) return u"";
  const ItemWords& words = kItemWords[item_index];
  const std::u16string mend = *words.mend
                                  ? std::u16string(words.mend)
                                  : std::u16string(u"その文字を直して、もう一度「登録」をクリックしてください。");
  return u"項目 " + Number(item_index + 1) + u" は" + words.name + u"です。" + mend;
}

}  // namespace

std::u16string SettingsFailureMessage(const Failure& failure, const std::filesystem::path& file) {
  if (const auto* in_file = dynamic_cast<const FailureInFile*>(&failure))
    return SettingsFailureMessage(in_file->cause(), in_file->file());
  const std::u16string name = FileNameText(file, u"kankyo.txt");
  switch (failure.code()) {
    case FailureCode::FileNotFound:
      if (const auto* link = dynamic_cast<const DanglingLink*>(&failure)) {
        return u"「" + name + u"」はリンクですが、リンク先「" + PathText(link->target()) +
               u"」がありません。何も保存していません。リンク先のフォルダーがつながっているか確かめてください。";
      }
      return u"ファイルが見つかりません: " + name;
    case FailureCode::PastEndOfFile:
      return u"ファイルの終わりを超えて読み込もうとしました: " + name;
    case FailureCode::NoAccess:
    case FailureCode::FileNotOpen:
      return u"ファイルにアクセスできません: " + name;
    case FailureCode::NotInCodePage:
      if (const auto* item = dynamic_cast<const UnencodableItem*>(&failure)) {
        return u"「" + name + u"」に保存できない文字があります（項目 " + Number(item->item_index() + 1) + u" の " +
               Number(item->position()) + u" 文字目）。何も保存していません。" + ItemAndMend(item->item_index());
      }
      return u"「" + name + u"」に保存できない文字があります。何も保存していません。";
    default: {
      std::string what = failure.what();
      return u"ファイルの操作に失敗しました: " + name + u" (" + std::u16string(what.begin(), what.end()) + u")";
    }
  }
}

}  // namespace hakobune
