#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>

#include "watch/NetworkLook.h"

// The overview's rows: one per system of the look, formatted when a cell is drawn.
class OverviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    Location,
    Name,
    Serial,
    Connection,
    Clock,
    OutOfLimits,
    InAlarm,
    Faults,
    Messages,
    Power,
    ColumnCount
  };
  enum Role {
    SortRole = Qt::UserRole,  // numbers as numbers, the clock as a moment
    SerialRole,               // the row's serial, in every column
  };
  // Minutes since a system's data last moved, when it is stale.
  using StaleCheck = std::function<std::optional<int>(const QString& serial)>;

  explicit OverviewModel(QObject* parent = nullptr);

  // The rows of a new look. The same systems in the same order keep the view's selection and
  // scroll place: only the cells change.
  void SetLook(NetworkLook look, StaleCheck stale = {});

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QVariant Text(const SystemLook& s, int column) const;
  QVariant SortValue(const SystemLook& s, int column) const;
  QVariant Background(const SystemLook& s, int column) const;

  NetworkLook look_;
  StaleCheck stale_;
};
