#pragma once

#include "app/MainWindowBase.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
struct StatusView;

// The main window: the live state of the selected system, refreshed every 10 seconds (also while
// hidden behind another main window), and the buttons of the three commands.
class Mainfrm : public MainWindowBase {
  Q_OBJECT
 public:
  explicit Mainfrm(QWidget* parent = nullptr);

  // The refresh: timer disabled at its start and enabled at its end, so the next one comes 10 s
  // after this one ended. A database failure is told in a line of the window, the command
  // buttons are disabled, and the next tick tries again (reopening the connection).
  void RefreshStatus();

  // Waits `ms` milliseconds while window events go on being handled.
  void Pause(int ms);

  QTimer* UpdateTimer() const { return updateMainfrm_; }
  QTableWidget* PointsGrid() const { return msFlexGrid1_; }
  QTableWidget* PowerGrid() const { return msFlexGrid2_; }
  QLabel* ErrorLine() const { return errorLine_; }
  QPushButton* Command4() const { return command4_; }
  QPushButton* Command5() const { return command5_; }
  QPushButton* Command7() const { return command7_; }

 signals:
  void ParametersRequested();

 protected:
  void SystemChanged(int index) override;

 private:
  void ApplyView(const StatusView& view);
  void EmptyGrids();
  void ShowError(const QString& text);

  QLabel* systemDateTimeLabel_;
  QLabel* systemStatus_;
  QLabel* label6_;
  QPushButton* command4_;
  QPushButton* command5_;
  QPushButton* command7_;
  QTableWidget* msFlexGrid1_;
  QTableWidget* msFlexGrid2_;
  QLabel* errorLine_;
  QTimer* updateMainfrm_;
  QTimer* generalDelayTimer_;
  bool connectionInDoubt_ = false;
};
