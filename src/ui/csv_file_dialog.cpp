#include "ui/csv_file_dialog.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QMimeDatabase>

namespace hakobune {

namespace {

constexpr char16_t kShiftJisFilter[] = u"CSV シフトJIS（Excel の「CSV（コンマ区切り）」） (*.csv)";
constexpr char16_t kUtf8Filter[] = u"CSV UTF-8（BOM 付き、Excel の「CSV UTF-8」） (*.csv)";

// Qt's own provider, and the desktop's dialogs, read the first bytes of a file whose name
// does not tell its type (okurisaki.sqlite-shm, -wal); this one goes by the name alone.
class TypeByNameIconProvider : public QFileIconProvider {
 public:
  QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
  QIcon icon(const QFileInfo& info) const override {
    if (info.isDir()) return QFileIconProvider::icon(Folder);
    const QIcon themed = QIcon::fromTheme(MimeOf(info).iconName());
    return themed.isNull() ? QFileIconProvider::icon(File) : themed;
  }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QFileIconProvider::type(info);
    const QMimeType mime = MimeOf(info);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
  }

 private:
  static QMimeType MimeOf(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  }
};

// Qt's dialog rather than the desktop's, which would look into the files in a process of
// ours too.
void Prepare(QFileDialog& dialog) {
  static TypeByNameIconProvider icons;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&icons);
}

}  // namespace

QString AskForImportFile(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("インポートする CSV ファイル"));
  Prepare(dialog);
  dialog.setObjectName(QStringLiteral("csv.import_file"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("CSV (*.csv *.txt);;すべてのファイル (*)"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

std::pair<QString, CsvEncoding> AskForExportFile(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("エクスポート先の CSV ファイル"));
  Prepare(dialog);
  dialog.setObjectName(QStringLiteral("csv.export_file"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({QString::fromUtf16(kShiftJisFilter), QString::fromUtf16(kUtf8Filter)});
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.selectFile(QStringLiteral("okurisaki.csv"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {QString(), CsvEncoding::Cp932};
  const CsvEncoding encoding =
      dialog.selectedNameFilter() == QString::fromUtf16(kUtf8Filter) ? CsvEncoding::Utf8WithBom : CsvEncoding::Cp932;
  return {dialog.selectedFiles().constFirst(), encoding};
}

}  // namespace hakobune
