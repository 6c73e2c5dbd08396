#include "ui/postal_table_file.h"

#include <QCoreApplication>

namespace hakobune {

std::filesystem::path PostalTableFile() {
  constexpr char kName[] = "postal-codes.bin";
  // The installed place is taken relative to the program, so that a package installed
  // under any prefix finds its own table.
  const std::filesystem::path installed =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / HAKOBUNE_DATA_FROM_BIN / kName;
  std::error_code ignored;
  if (std::filesystem::is_regular_file(installed, ignored)) return installed;
#ifdef HAKOBUNE_DATA_SOURCE_DIR
  const std::filesystem::path source = std::filesystem::path(HAKOBUNE_DATA_SOURCE_DIR) / kName;
  if (std::filesystem::is_regular_file(source, ignored)) return source;
#endif
  return installed;
}

}  // namespace hakobune
