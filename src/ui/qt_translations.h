#pragma once
// Qt's own texts (the standard buttons はい/いいえ and OK/キャンセル, the command line's
// headings and errors) in the language of the system's locale, from Qt's translations.
#include <QCoreApplication>

namespace hakobune {

// Installs Qt's catalogue for the system's languages into `application`, which owns it; a
// locale Qt has no catalogue for keeps Qt's English.
void InstallQtTranslations(QCoreApplication& application);

}  // namespace hakobune
