#pragma once
// The window's controls as plain data: what the handlers read and write of each kind.
#include <cstdint>
#include <string>
#include <vector>

namespace hakobune {

// Colours in the system's notation &H00BBGGRR&; &H800000nn& names system colour nn.
namespace colour {
inline constexpr std::uint32_t kWindowBackground = 0x80000005;  // normal back colour of boxes
inline constexpr std::uint32_t kLightGreen = 0x00C0FFC0;        // destination area
inline constexpr std::uint32_t kLightCyan = 0x00FFFFC0;         // sender area
inline constexpr std::uint32_t kErrorColor = 0x00C0C0FF;        // a field that failed a check
}  // namespace colour

inline constexpr char16_t kDefaultFace[] = u"ＭＳ Ｐゴシック";
inline constexpr float kDefaultFontSize = 9.0f;

enum class BackStyle { Transparent = 0, Opaque = 1 };

struct TextBox {
  std::u16string text;  // line breaks as CR LF
  std::uint32_t back_colour = colour::kWindowBackground;
  std::u16string font_face = kDefaultFace;
};

struct Label {
  std::u16string caption;
  float font_size = kDefaultFontSize;
  bool bold = false;
  BackStyle back_style = BackStyle::Transparent;
  std::uint32_t back_colour = colour::kWindowBackground;
  std::u16string font_face = kDefaultFace;
};

struct OptionButton {
  bool value = false;  // selected
};

struct ListBox {
  std::vector<std::u16string> entries;  // in the order added; never sorted
  int list_index = -1;                  // the chosen entry, -1 for none
};

struct CommandButton {
  std::u16string caption;
};

}  // namespace hakobune
