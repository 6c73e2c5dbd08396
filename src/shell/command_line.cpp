#include "shell/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "settings/settings_folder.h"

namespace hakobune {

namespace {

bool JapaneseLocale() { return QLocale::system().language() == QLocale::Japanese; }

// The program's own texts: Japanese under a Japanese locale, English otherwise.
QString Text(const char* japanese, const char* english) {
  return JapaneseLocale() ? QString::fromUtf8(japanese) : QString::fromUtf8(english);
}

void PrintTo(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

int Fail(const QString& message, int exit_code) {
  PrintTo(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + message + u'\n');
  return exit_code;
}

QString Shown(const std::filesystem::path& folder) { return QString::fromStdString(folder.string()); }

std::variant<std::filesystem::path, int> CheckedFolder(const std::filesystem::path& folder) {
  switch (CheckSettingsFolder(folder)) {
    case FolderProblem::kNone:
      return std::filesystem::absolute(folder).lexically_normal();
    case FolderProblem::kMissing:
      return Fail(
          Text("設定フォルダー「%1」がありません。", "the settings folder '%1' does not exist.").arg(Shown(folder)), 1);
    case FolderProblem::kNotAFolder:
      return Fail(Text("「%1」はフォルダーではありません。", "'%1' is not a folder.").arg(Shown(folder)), 1);
    case FolderProblem::kNotWritable:
      return Fail(Text("設定フォルダー「%1」に書き込めません。", "cannot write in the settings folder '%1'.")
                      .arg(Shown(folder)),
                  1);
  }
  return 1;
}

std::variant<std::filesystem::path, int> UserFolder() {
  const std::optional<std::filesystem::path> folder =
      UserSettingsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!folder) {
    return Fail(Text("ユーザーごとのフォルダーが分かりません（HOME がありません）。",
                     "cannot tell the per-user folder: HOME is not set."),
                1);
  }
  std::error_code error;
  CreateUserSettingsFolder(*folder, error);
  if (error) {
    return Fail(Text("フォルダー「%1」を作れません: %2", "cannot create the folder '%1': %2")
                    .arg(Shown(*folder), QString::fromStdString(error.message())),
                1);
  }
  return CheckedFolder(*folder);
}

// The URL itself is never repeated: it may hold a password.
QString BookUrlProblem(AddressProblem problem, bool from_option) {
  const QString source = from_option ? QStringLiteral("--book") : QString::fromLatin1(kBookUrlVariable);
  switch (problem) {
    case AddressProblem::kHoldsPassword:
      return Text("%1 の URL にパスワードは書けません。パスワードは ~/.pgpass か PGPASSWORD に置いてください。",
                  "the URL of %1 may not hold a password; keep it in ~/.pgpass or PGPASSWORD.")
          .arg(source);
    case AddressProblem::kNotPostgresql:
    case AddressProblem::kNoDatabase:
      return Text("%1 の URL は postgresql://ユーザー@ホスト:ポート/データベース の形で書いてください。",
                  "write the URL of %1 as postgresql://user@host:port/database.")
          .arg(source);
    case AddressProblem::kBadPort:
      return Text("%1 の URL のポート番号が正しくありません。", "the port in the URL of %1 is not a port number.")
          .arg(source);
    case AddressProblem::kBadSchema:
      return Text("%1 の URL の schema= にスキーマの名前（63 バイトまで）を書いてください。",
                  "the schema= of the URL of %1 must name a schema (up to 63 bytes).")
          .arg(source);
    case AddressProblem::kBadEncoding:
    case AddressProblem::kUnknownParameter:
    case AddressProblem::kNone:
      break;
  }
  return Text("%1 の URL を読めません（使えるのは host と sslmode と schema だけです）。",
              "cannot read the URL of %1 (only host, sslmode and schema may follow the ?).")
      .arg(source);
}

// The options the program takes, as added to the parser.
struct Options {
  QCommandLineOption help;
  QCommandLineOption version;
  QCommandLineOption settings_dir;
  QCommandLineOption user_settings;
  QCommandLineOption book;
};

Options AddOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      Text("着払いの送り状を事務用プリンターで印刷します。", "Prints freight-collect waybills on an office printer."));
  // Not addHelpOption(): it adds --help-all, whose text of Qt's own options only
  // QCommandLineParser::process() can print, and process() ends the program itself.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                Text("このヘルプを表示します。", "Displays this help."));
  parser.addOption(help);
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption settings_dir(
      QStringLiteral("settings-dir"),
      Text("設定ファイル kankyo.txt を作業フォルダーではなく <フォルダー> に置きます。",
           "Keeps the settings file kankyo.txt in <folder> instead of the working folder."),
      Text("フォルダー", "folder"));
  const QCommandLineOption user_settings(
      QStringLiteral("user-settings"),
      Text("kankyo.txt をユーザーごとのフォルダー（$XDG_DATA_HOME/hakobune-okurijo、"
           "既定は ~/.local/share/hakobune-okurijo）に置きます。無ければ作ります。",
           "Keeps kankyo.txt in the per-user folder ($XDG_DATA_HOME/hakobune-okurijo, by default "
           "~/.local/share/hakobune-okurijo), created when missing."));
  const QCommandLineOption book(
      QStringLiteral("book"),
      Text("お届け先帳をサーバーに置きます: postgresql://ユーザー@ホスト:ポート/データベース。"
           "パスワードは ~/.pgpass か PGPASSWORD から読みます。環境変数 HAKOBUNE_BOOK_URL でも指定できます。",
           "Uses the destination book on a server: postgresql://user@host:port/database. The password "
           "comes from ~/.pgpass or PGPASSWORD. The environment variable HAKOBUNE_BOOK_URL does the same."),
      QStringLiteral("URL"));
  parser.addOption(settings_dir);
  parser.addOption(user_settings);
  parser.addOption(book);
  return {help, version, settings_dir, user_settings, book};
}

// The parser's own texts, in the language of Qt's translations when they are installed.
struct ParserTexts {
  bool parsed = false;
  QString help;
  QString error;
};

ParserTexts Parse(QCommandLineParser& parser, const QStringList& arguments) {
  ParserTexts texts;
  texts.parsed = parser.parse(arguments);
  texts.help = parser.helpText();
  if (!texts.parsed) texts.error = parser.errorText();
  return texts;
}

// The exit code when the command line asks for no run (help, version) or cannot be run.
std::optional<int> ExitBeforeRun(const QCommandLineParser& parser, const Options& options, const ParserTexts& texts) {
  if (!texts.parsed) return Fail(texts.error, 2);
  if (parser.isSet(options.help)) {
    PrintTo(stdout, texts.help);
    return 0;
  }
  if (parser.isSet(options.version)) {
    PrintTo(stdout, QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n');
    return 0;
  }
  if (!parser.positionalArguments().isEmpty()) {
    return Fail(Text("余分な引数「%1」があります。", "unexpected argument '%1'.")
                    .arg(parser.positionalArguments().constFirst()),
                2);
  }
  if (parser.isSet(options.settings_dir) && parser.isSet(options.user_settings)) {
    return Fail(Text("--settings-dir と --user-settings は一緒に使えません。",
                     "--settings-dir and --user-settings cannot be given together."),
                2);
  }
  return std::nullopt;
}

// The book's server from --book, or else from the environment; an exit code when its URL
// cannot be read.
std::variant<std::optional<ServerAddress>, int> BookServer(const QCommandLineParser& parser, const Options& options) {
  const QString url = parser.isSet(options.book) ? parser.value(options.book) : qEnvironmentVariable(kBookUrlVariable);
  if (url.isEmpty()) return std::optional<ServerAddress>();
  const ParsedAddress parsed = ParseServerAddress(url.toStdString());
  if (!parsed.address) return Fail(BookUrlProblem(parsed.problem, parser.isSet(options.book)), 2);
  return parsed.address;
}

std::variant<std::filesystem::path, int> SettingsFolder(const QCommandLineParser& parser, const Options& options) {
  if (parser.isSet(options.user_settings)) return UserFolder();
  if (parser.isSet(options.settings_dir))
    return CheckedFolder(QFile::encodeName(parser.value(options.settings_dir)).toStdString());
  return std::filesystem::path(".");
}

}  // namespace

std::variant<StartOptions, int> ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const Options options = AddOptions(parser);
  if (const std::optional<int> exit_code = ExitBeforeRun(parser, options, Parse(parser, arguments))) return *exit_code;
  StartOptions start;
  std::variant<std::optional<ServerAddress>, int> server = BookServer(parser, options);
  if (const int* exit_code = std::get_if<int>(&server)) return *exit_code;
  start.book_server = std::get<std::optional<ServerAddress>>(server);
  std::variant<std::filesystem::path, int> folder = SettingsFolder(parser, options);
  if (const int* exit_code = std::get_if<int>(&folder)) return *exit_code;
  start.settings_folder = std::get<std::filesystem::path>(folder);
  return start;
}

int ReportFolderInUse(const QString& folder) {
  return Fail(Text("別に起動しているプログラムが「%1」の設定を使っていて、応答しません。",
                   "another run keeps its settings in '%1' and does not answer.")
                  .arg(folder),
              1);
}

}  // namespace hakobune
