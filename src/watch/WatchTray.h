#pragma once

#include <QIcon>
#include <QObject>

#include "watch/WatchNotices.h"

class QMenu;
class QSystemTrayIcon;

// The program's icon in the desktop's tray: its colour and tooltip follow the state of the
// network; its menu opens the main window, the messages window and the overview, and leaves the
// program. Shown only where the desktop has a tray.
class WatchTray : public QObject {
  Q_OBJECT
 public:
  explicit WatchTray(QObject* parent = nullptr);
  ~WatchTray() override;

  void SetState(NetworkState state);
  NetworkState State() const { return state_; }
  // Shows the icon when the desktop has a tray; answers whether it does.
  bool ShowWhereAvailable();
  bool Shown() const;

  QSystemTrayIcon* Icon() const { return icon_; }
  QMenu* Menu() const { return menu_; }

  // The icon drawn for a state, at any size.
  static QIcon IconOf(NetworkState state);

 signals:
  void MainWindowRequested();
  void MessagesRequested();
  void OverviewRequested();
  void ExitRequested();

 private:
  QSystemTrayIcon* icon_;
  QMenu* menu_;
  NetworkState state_ = NetworkState::Quiet;
};
