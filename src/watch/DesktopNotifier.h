#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <map>
#include <vector>

#include "watch/WatchNotices.h"
#include "watch/WatchSettings.h"

// Tells notices through the desktop's notification service. Every call to the service is
// asynchronous: without a session bus or without a service nothing fails, nothing is shown to
// the operator, and the window thread never waits for an answer.
class DesktopNotifier : public QObject {
  Q_OBJECT
 public:
  using Sound = std::function<void()>;

  // On the session bus, with the workstation's beep as the sound.
  explicit DesktopNotifier(QObject* parent = nullptr);
  DesktopNotifier(const QDBusConnection& bus, Sound sound, QObject* parent = nullptr);

  void SetSettings(const WatchSettings& settings) { settings_ = settings; }
  const WatchSettings& Settings() const { return settings_; }

  // Tells the notices of the kinds switched on, in their order, and sounds for new alarms when
  // the sound is on. Returns before the service has answered.
  void Tell(const std::vector<DesktopNotice>& notices);

  // Calls sent to the service and not answered yet.
  int PendingCalls() const { return pending_; }
  // Notices the service has shown and not yet closed.
  int OpenNotices() const { return static_cast<int>(open_.size()); }

 signals:
  // The operator activated one of the program's notices.
  void Activated(const NoticeTarget& target);

 private slots:
  void OnActionInvoked(uint id, const QString& action);
  void OnNotificationClosed(uint id, uint reason);

 private:
  void Send(const DesktopNotice& notice);

  QDBusConnection bus_;
  Sound sound_;
  WatchSettings settings_;
  int pending_ = 0;
  // The service's numbers of the notices it shows for this program: the service tells the
  // actions and closes of every program's notices.
  std::map<uint, NoticeTarget> open_;
};
