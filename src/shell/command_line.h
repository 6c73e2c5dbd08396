#pragma once
// The program's command line: --help, --version, --settings-dir DIR and --user-settings,
// read with QCommandLineParser, with the texts in Japanese under a Japanese locale.
#include <QStringList>
#include <filesystem>
#include <optional>
#include <variant>

#include "book/server_address.h"

namespace hakobune {

// Names the office's book server when --book does not.
inline constexpr char kBookUrlVariable[] = "HAKOBUNE_BOOK_URL";

struct StartOptions {
  std::filesystem::path settings_folder;
  // The office's book server, from --book or HAKOBUNE_BOOK_URL; none for the desk's own book.
  std::optional<ServerAddress> book_server;
};

// Reads the arguments. --help and --version print to stdout and give exit code 0; a
// mistaken argument, a settings folder that cannot be used or a book URL that cannot be
// read prints a message on stderr and gives exit code 2 or 1. Otherwise gives the folder
// that is to hold kankyo.txt (the working folder when no folder was named) and the book
// server, if any.
// Needs a QCoreApplication (for the translation of the parser's own texts), not a display.
std::variant<StartOptions, int> ReadCommandLine(const QStringList& arguments);

// Says on stderr that another run, which does not answer, keeps its settings in `folder`;
// gives the exit code.
int ReportFolderInUse(const QString& folder);

}  // namespace hakobune
