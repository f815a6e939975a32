#include "events/EventListModel.h"

#include <QColor>

#include "events/EventTexts.h"

EventListModel::EventListModel(QObject* parent) : QAbstractTableModel(parent) {}

void EventListModel::SetRows(std::vector<EventListRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int EventListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EventListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant EventListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return QVariant();
  const EventListRow& row = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return index.column() == DateColumn ? row.dateText : row.description;
    case Qt::ForegroundRole:
      // Both cells of a row in its highlight's colour.
      if (const std::optional<Rgb> colour = HighlightColour(row.highlight))
        return QColor(colour->red, colour->green, colour->blue);
      return QVariant();
    case Qt::TextAlignmentRole:
      return index.column() == DateColumn
                 ? QVariant::fromValue(Qt::Alignment(Qt::AlignCenter))
                 : QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
      return QVariant();
  }
}

QVariant EventListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal)
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) {
    if (section == DateColumn) return EventTexts::kDateHeader.toString();
    if (section == DescriptionColumn) return EventTexts::kDescriptionHeader.toString();
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return QVariant();
}

Qt::ItemFlags EventListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
