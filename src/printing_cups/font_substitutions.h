#pragma once
// The program names its faces as the operator knows them (ＭＳ ゴシック, ＭＳ 明朝,
// ＭＳ Ｐゴシック); on this system they are the IPA fonts. Without these substitutions
// fontconfig knows no alias for those names and Qt would fall back to a face with other
// metrics, which moves every printed baseline.
namespace hakobune {

// Safe to call more than once; needs a QGuiApplication.
void InstallFontSubstitutions();

}  // namespace hakobune
