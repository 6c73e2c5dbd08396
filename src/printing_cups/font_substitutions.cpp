#include "printing_cups/font_substitutions.h"

#include <QFont>
#include <QString>

namespace hakobune {

void InstallFontSubstitutions() {
  struct Substitution {
    const char* face;
    const char* installed;
  };
  static constexpr Substitution kSubstitutions[] = {
      {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐゴシック", "IPAPGothic"},
  };
  for (const Substitution& substitution : kSubstitutions)
    QFont::insertSubstitution(QString::fromUtf8(substitution.face), QString::fromUtf8(substitution.installed));
}

QFont FaceFont(const std::u16string& face) {
  QFont font;
  font.setFamily(QString::fromStdU16String(face));
  return font;
}

}  // namespace hakobune
