#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "watch/DesktopNotifier.h"
#include "watch/WatchNotices.h"
#include "watch/WatchSettings.h"

class Mainfrm;
class NetworkWatch;
class WatchTray;

// The program's presence on the desktop beside its windows: the notices told through the
// desktop's notification service, the tray icon, and the operator's settings for both. A notice
// activated, or an entry of the tray's menu, brings the program forward on its window.
class DesktopWatch : public QObject {
  Q_OBJECT
 public:
  // `notifier` may be given for another bus; by default the session bus.
  explicit DesktopWatch(Mainfrm* main, std::unique_ptr<DesktopNotifier> notifier = nullptr,
                        QObject* parent = nullptr);
  ~DesktopWatch() override;

  // Shows the tray icon where the desktop has a tray; only then may closing a window leave the
  // program running, as the settings say.
  void Start();

  // Tells what `watch` finds, of the kinds switched on, and shows its state in the tray.
  void Follow(NetworkWatch* watch);

  void ApplySettings(const WatchSettings& settings);
  const WatchSettings& Settings() const { return settings_; }
  DesktopNotifier* Notifier() const { return notifier_; }
  WatchTray* Tray() const { return tray_; }

 public slots:
  void Tell(const std::vector<DesktopNotice>& notices);
  void SetState(NetworkState state);

 signals:
  // The tray's menu asked for the overview of the network.
  void OverviewRequested();

 private:
  DesktopNotifier* notifier_;
  WatchTray* tray_;
  WatchSettings settings_;
  bool trayInUse_ = false;
  QPointer<NetworkWatch> watch_;
};
