#pragma once

#include <QFont>
#include <functional>
#include <optional>

#include "app/MainWindowBase.h"
#include "status/StatusView.h"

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
  explicit Mainfrm(SystemSerials& serials, QWidget* parent = nullptr);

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
  QLabel* Label6() const { return label6_; }
  QLabel* Systemdatetimelabel() const { return systemDateTimeLabel_; }
  QLabel* Systemstatus() const { return systemStatus_; }
  QPushButton* Command4() const { return command4_; }
  QPushButton* Command5() const { return command5_; }
  QPushButton* Command7() const { return command7_; }

  // Minutes since a system's data last moved, when it is stale; a connected system whose data is
  // stale says so in Label6 instead of "connected".
  using StaleCheck = std::function<std::optional<TextAndColour>(const QString& serial)>;
  void SetStaleCheck(StaleCheck check) { staleCheck_ = std::move(check); }

 signals:
  void ParametersRequested();
  void OverviewRequested();
  // The operator asked for the settings of the desktop notices and the tray.
  void WatchSettingsRequested();

 protected:
  void SystemChanged(int index) override;
  // At start-up or on the way back from another window: told in the error line like a failed
  // refresh, and tried again at every tick.
  void SelectorReadFailed(const DbError& error, int preselected, SystemsOffered offered) override;

 private:
  void ApplyView(const StatusView& view);
  void EmptyGrids();
  // The state is not known: the error line, and nothing that looks current.
  void ShowUnknownState(const QString& text);
  // The tick after a failed fill of the selector: reopen, fill again.
  void RetrySelector();
  // The timer's tick: the refresh, unless a database call is under way (the operation that made
  // it is not interrupted by a refresh); then the refresh comes when the call has ended.
  void RefreshWhenIdle();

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
  bool refreshDeferred_ = false;
  struct SelectorRetry {
    int preselected;
    SystemsOffered offered;
  };
  std::optional<SelectorRetry> selectorRetry_;
  StaleCheck staleCheck_;
};
