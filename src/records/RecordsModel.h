#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "data/CsvFile.h"
#include "records/RecordsState.h"

// The records grid: the date and the reading of each record, newest first, with the reading
// colour. Reads the records where they are kept and makes a cell's text only when it is asked
// for, so a year of one-minute records costs nothing per row that is not on screen.
class RecordsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { DateColumn = 0, ReadingColumn = 1, ColumnCount = 2 };

  explicit RecordsModel(QObject* parent = nullptr);

  // Shows `rows` (kept by the caller, unchanged while shown) coloured by `point`'s limits.
  void Show(const std::vector<RecordSample>* rows, const MonitoringPoint& point);
  // The header alone.
  void Clear();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // The text of a cell as shown: what the export writes.
  QString CellText(int row, int column) const;
  // The number and the unit of a row's reading, apart.
  ReadingFields CellReading(int row) const;

 private:
  const std::vector<RecordSample>* rows_ = nullptr;
  MonitoringPoint point_;
};
