#pragma once

#include <QWidget>

#include "watch/OverviewModel.h"

class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

// The network overview: every system in use on one row, sortable by any column and filtered by
// what the operator types. Choosing a row (double-click or Enter) asks for that system's live
// status.
class NetworkOverviewfrm : public QWidget {
  Q_OBJECT
 public:
  explicit NetworkOverviewfrm(QWidget* parent = nullptr);

  void SetLook(NetworkLook look, OverviewModel::StaleCheck stale = {});

  OverviewModel* Model() const { return model_; }
  QSortFilterProxyModel* Proxy() const { return proxy_; }
  QTableView* Table() const { return table_; }
  QLineEdit* Filter() const { return filter_; }

 signals:
  void SystemChosen(const QString& serial);

 private:
  OverviewModel* model_;
  QSortFilterProxyModel* proxy_;
  QTableView* table_;
  QLineEdit* filter_;
  bool sized_ = false;
};
