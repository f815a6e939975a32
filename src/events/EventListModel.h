#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "events/EventList.h"

// The rows of the event list behind the grid `MSFlexGrid1`: the date and the description of each
// event, in its highlight's colour. The rows are kept as the core read them; a cell's text and
// colour are only made when the view draws it.
class EventListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { DateColumn = 0, DescriptionColumn = 1, ColumnCount = 2 };

  explicit EventListModel(QObject* parent = nullptr);

  // Replaces the whole list (an empty one leaves the header alone).
  void SetList(EventList list);
  void SetRows(std::vector<EventListRow> rows) { SetList(EventList(std::move(rows))); }
  const EventList& List() const { return list_; }
  // Every row with its texts, built now: for a caller that wants the whole list at once.
  std::vector<EventListRow> Rows() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  EventList list_;
};
