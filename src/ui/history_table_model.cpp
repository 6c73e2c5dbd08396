#include "ui/history_table_model.h"

#include <numeric>

#include "history/history_view.h"
#include "ui/qt_text.h"

namespace hakobune {

namespace {

enum Column { kPrinted, kOutcome, kTracking, kName, kPostalCode, kAddress, kTelephone, kItem, kDesk, kColumns };

const char16_t* const kHeaders[kColumns] = {u"印刷日時", u"結果",     u"お問合せ番号", u"お届け先",  u"郵便番号",
                                            u"住所",     u"電話番号", u"品名",         u"端末・担当"};

}  // namespace

HistoryList ListOf(std::vector<HistoryRow> rows) {
  HistoryList list;
  list.rows = std::move(rows);
  for (const HistoryRow& row : list.rows) list.keys.Add(RecordSearchKey(row));
  return list;
}

int HistoryTableModel::RowOf(const std::string& key) const {
  for (std::size_t row = 0; row < shown_.size(); ++row)
    if (rows_[shown_[row]].key == key) return static_cast<int>(row);
  return -1;
}

void HistoryTableModel::Take(HistoryList list) {
  beginResetModel();
  rows_ = std::move(list.rows);
  keys_ = std::move(list.keys);
  shown_.resize(rows_.size());
  std::iota(shown_.begin(), shown_.end(), std::size_t{0});
  endResetModel();
}

void HistoryTableModel::Search(const QString& typed) {
  beginResetModel();
  shown_ = MatchingKeys(keys_, SearchKey(FromQString(typed)));
  endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
  const std::size_t at = shown_[static_cast<std::size_t>(index.row())];
  const HistoryRow& record = rows_[at];
  const RecordSummary& summary = record.summary;
  switch (index.column()) {
    case kPrinted:
      return ToQString(record.printed_at);
    case kOutcome:
      return ToQString(OutcomeWord(record.outcome)) +
             (record.reprint_of.empty() ? QString() : QStringLiteral("（再）"));
    case kTracking:
      return ToQString(record.tracking_number);
    case kName:
      return ToQString(summary.destination_name);
    case kPostalCode:
      return ToQString(summary.destination_postal_code);
    case kAddress:
      return ToQString(summary.destination_address);
    case kTelephone:
      return ToQString(summary.destination_telephone);
    case kItem:
      return ToQString(summary.item_name);
    case kDesk:
      return ToQString(record.host + u" " + record.user);
    default:
      return {};
  }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
  return QString::fromUtf16(kHeaders[section]);
}

}  // namespace hakobune
