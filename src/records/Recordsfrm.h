#pragma once

#include "app/MainWindowBase.h"
#include "records/ExportFile.h"
#include "records/RecordsQuery.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class RecordsModel;
struct RecordsState;

// The records window: the recorded values of one point by month and year, newest first, coloured
// by the point's limits, with the export of the selected rows.
class Recordsfrm : public MainWindowBase {
  Q_OBJECT
 public:
  Recordsfrm(SystemSerials& serials, RecordsState& records, QWidget* parent = nullptr);

  // For the graph: the grid's selection as its anchor row and the other end of it, data rows
  // counted from 1 (0 when the grid lists nothing), and the entries chosen in the selectors.
  int SelectionAnchorRow() const;
  int SelectionOtherRow() const;
  // Selects data row `row` (from 1) alone and scrolls it to the grid's top row, or as near the top
  // as the grid can scroll.
  void ScrollToAndSelectRow(int row);
  QString SystemText() const;
  QString PointText() const;

  // Queries the records of the chosen point and period and refills the grid and the records
  // rows. A database failure is told and leaves the grid with its header alone.
  void RefreshRecords();
  // Writes the selected rows to a file the operator chooses.
  void SaveRecords();
  // Prints the selected rows as the records report, through the printer dialog and its preview.
  void PrintRecords();

  // The template the export copies; by default beside the program.
  void SetTemplatePath(const QString& path) { templatePath_ = path; }
  QString TemplatePath() const { return templatePath_; }

  QComboBox* SensorSelect() const { return sensorSelect_; }
  QComboBox* MonthSelect() const { return monthSelect_; }
  QComboBox* YearSelect() const { return yearSelect_; }
  QLabel* RecsMaxbound() const { return recsMaxbound_; }
  QLabel* RecsMinbound() const { return recsMinbound_; }
  QPushButton* GraphBut() const { return graphBut_; }
  QTableView* Grid() const { return grid_; }
  RecordsModel* Model() const { return model_; }
  QAction* SaveAction() const { return saverecords_; }
  QAction* PrintAction() const { return printrecords_; }

 signals:
  void GraphRequested();

 protected:
  void SystemChanged(int index) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PointChanged(int index);
  void PeriodChanged();
  void SelectAllRows();
  void SelectRows(int anchor, int other);
  void FollowSelection();
  void SetRecordActions(bool enabled);
  void SetChoiceLists(bool enabled);
  QString Title() const;
  void Export(const QString& path, ExportFormat format);

  RecordsState& records_;
  PointChoiceList pointChoices_{MonitoringPoint{}};
  bool loading_ = false;
  bool selecting_ = false;
  bool allOnRelease_ = false;
  int anchorRow_ = 0;
  int otherRow_ = 0;
  QString templatePath_;

  QComboBox* sensorSelect_;
  QComboBox* monthSelect_;
  QComboBox* yearSelect_;
  QLabel* recsMinbound_;
  QLabel* recsMaxbound_;
  QPushButton* graphBut_;
  QTableView* grid_;
  RecordsModel* model_;
  QAction* saverecords_;
  QAction* printrecords_;
};
