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

}  // namespace hakobune
