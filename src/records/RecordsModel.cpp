/*
 * Serves the records grid from a vector owned by the caller, holding only a pointer to it and a
 * copy of the point whose limits colour the rows. Show and Clear swap that source inside a model
 * reset, and the texts and colours are worked out anew at each request through the record cell
 * functions. The export's accessors use the same functions, so its texts match the grid's.
 */
#include "records/RecordsModel.h"

#include <QColor>

#include "records/RecordCells.h"
#include "records/RecordsTexts.h"

RecordsModel::RecordsModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordsModel::Show(const std::vector<RecordSample>* rows, const MonitoringPoint& point) {
  // The swap has to sit between the begin and end calls, so that views drop their old indexes and
  // row count. If the vector's contents change, Show must be called again.
  beginResetModel();
  rows_ = rows;
  point_ = point;
  endResetModel();
}

// The point stays as it was; without rows nothing reads it.
void RecordsModel::Clear() {
  beginResetModel();
  rows_ = nullptr;
  endResetModel();
}

int RecordsModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so a valid parent has no rows.
  if (parent.isValid() || !rows_) return 0;
  return int(rows_->size());
}

int RecordsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QString RecordsModel::CellText(int row, int column) const {
  if (!rows_ || row < 0 || row >= int(rows_->size())) return QString();
  const RecordSample& sample = (*rows_)[std::size_t(row)];
  // Every column other than DateColumn gives the reading.
  return column == DateColumn ? RecordDateText(sample.moment) : RecordReadingText(sample);
}

ReadingFields RecordsModel::CellReading(int row) const {
  if (!rows_ || row < 0 || row >= int(rows_->size())) return {};
  return RecordReadingFields((*rows_)[std::size_t(row)]);
}

QVariant RecordsModel::data(const QModelIndex& index, int role) const {
  // A valid index has no negative row, so only the upper end is checked.
  if (!index.isValid() || !rows_ || index.row() >= int(rows_->size())) return {};
  switch (role) {
    case Qt::DisplayRole:
      return CellText(index.row(), index.column());
    case Qt::ForegroundRole:
      // The column is not looked at, so both cells of a record get the same colour; with no
      // colour, the empty value leaves the view its default.
      if (const auto colour = RecordColour((*rows_)[std::size_t(index.row())], point_))
        return QColor(colour->red, colour->green, colour->blue);
      return {};
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant RecordsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
  if (role == Qt::DisplayRole)
    return (section == DateColumn ? RecordsTexts::kDateHeader : RecordsTexts::kReadingHeader)
        .toString();
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}
