#pragma once
// The program's command line: --help, --version, --settings-dir DIR and --user-settings,
// read with QCommandLineParser, with the texts in Japanese under a Japanese locale.
#include <QStringList>
#include <filesystem>
#include <variant>

namespace hakobune {

// Reads the arguments. --help and --version print to stdout and give exit code 0; a
// mistaken argument or a settings folder that cannot be used prints a message on stderr and
// gives exit code 2 or 1. Otherwise gives the folder that is to hold kankyo.txt: the working
// folder when no folder was named.
// Needs a QCoreApplication (for the translation of the parser's own texts), not a display.
std::variant<std::filesystem::path, int> ReadCommandLine(const QStringList& arguments);

// Says on stderr that another run, which does not answer, keeps its settings in `folder`;
// gives the exit code.
int ReportFolderInUse(const QString& folder);

}  // namespace hakobune
