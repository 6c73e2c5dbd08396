#pragma once
// The program names its faces as the operator knows them (ＭＳ ゴシック, ＭＳ 明朝,
// ＭＳ Ｐゴシック); on this system they are the IPA fonts. Without these substitutions
// fontconfig knows no alias for those names and Qt would fall back to a face with other
// metrics, which moves every printed baseline.
#include <QFont>
#include <string>

namespace hakobune {

// Safe to call more than once; needs a QGuiApplication.
void InstallFontSubstitutions();

// The font that prints in `face`, the form's name for it; its size is set where it prints.
// The page and the question which characters it can draw both take it from here, so that
// the answer holds on paper.
QFont FaceFont(const std::u16string& face);

}  // namespace hakobune
