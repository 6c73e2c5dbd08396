#include <string>

#include "settings/settings_file.h"

namespace hakobune {

namespace {

std::u16string FileNameText(const std::filesystem::path& file) {
  try {
    return file.filename().u16string();
  } catch (const std::exception&) {  // a name that is not UTF-8
    return u"kankyo.txt";
  }
}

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

}  // namespace

std::u16string SettingsFailureMessage(const Failure& failure, const std::filesystem::path& file) {
  const std::u16string name = FileNameText(file);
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
    case FailureCode::BadFileNumber:
      return u"ファイルにアクセスできません: " + name;
    case FailureCode::NotInCodePage:
      if (const auto* item = dynamic_cast<const UnencodableItem*>(&failure)) {
        return u"「" + name + u"」に保存できない文字があります（項目 " + Number(item->item_index() + 1) + u" の " +
               Number(item->position()) + u" 文字目）。何も保存していません。";
      }
      return u"「" + name + u"」に保存できない文字があります。何も保存していません。";
    default: {
      std::string what = failure.what();
      return u"ファイルの操作に失敗しました: " + name + u" (" + std::u16string(what.begin(), what.end()) + u")";
    }
  }
}

}  // namespace hakobune
