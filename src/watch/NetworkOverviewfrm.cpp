/*
 * Builds a window with a filter box above a table and refills the table from each look handed to
 * it. Rows pass from the model through a sorting and filtering proxy to the view, so a row number
 * in the table is the proxy's and not a place in the look. An activated row leaves the window as a
 * serial, through SystemChosen.
 */
#include "watch/NetworkOverviewfrm.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "watch/WatchTexts.h"

using namespace WatchTexts;

NetworkOverviewfrm::NetworkOverviewfrm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("NetworkOverviewfrm"));
  setWindowTitle(AppTitle() + QStringLiteral(" / ") + kOverviewCaption.toString());

  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("OverviewFilter"));
  filter_->setPlaceholderText(kFilterPlaceholder.toString());
  filter_->setAccessibleName(kFilterPlaceholder.toString());
  filter_->setClearButtonEnabled(true);

  model_ = new OverviewModel(this);
  proxy_ = new QSortFilterProxyModel(this);
  proxy_->setSourceModel(model_);
  proxy_->setSortRole(OverviewModel::SortRole);
  proxy_->setSortCaseSensitivity(Qt::CaseInsensitive);
  // Key column -1 matches the typed text against every column. The filter role stays at the
  // display text, unlike the sort role above, so typing finds what the cells show.
  proxy_->setFilterKeyColumn(-1);
  proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
  connect(filter_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("OverviewTable"));
  table_->setAccessibleName(kOverviewCaption.toString());
  table_->setModel(proxy_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(OverviewModel::Location, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  // Fixed row heights: a network of thousands of systems is never measured row by row.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  // Enter on a row and a double-click both activate it.
  connect(table_, &QTableView::activated, this, [this](const QModelIndex& index) {
    // The index is the proxy's, which passes the role on to the model; SerialRole answers in every
    // column, so any cell of the row will do.
    if (index.isValid()) emit SystemChosen(index.data(OverviewModel::SerialRole).toString());
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filter_);
  layout->addWidget(table_);
  resize(1250, 600);
}

void NetworkOverviewfrm::SetLook(NetworkLook look, OverviewModel::StaleCheck stale) {
  model_->SetLook(std::move(look), std::move(stale));
  // The widths by the first look only: measuring the rows again on every tick moves the columns
  // under the operator's eyes.
  if (!sized_ && model_->rowCount() > 0) {
    // An empty look leaves sized_ false, so the single measuring waits for a look with rows.
    table_->resizeColumnsToContents();
    sized_ = true;
  }
}
