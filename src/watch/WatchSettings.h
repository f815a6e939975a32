#pragma once

#include <vector>

#include "app/SettingsStore.h"
#include "watch/StaleData.h"
#include "watch/WatchNotices.h"

// The operator's choices for the watch over the network, in the section "Watch" of the settings
// file: which notices are told on the desktop, a sound on new alarms, after how many minutes
// without a fresh reading the data counts as stale, and whether closing a main window leaves the
// program running in the tray.
struct WatchSettings {
  bool newAlarms = true;
  bool systemsUnavailable = true;
  bool newFaults = true;
  bool databaseLostBack = true;  // both the loss of the database and its return
  bool alarmSound = false;
  int staleMinutes = kDefaultStaleMinutes;
  bool keepInTray = false;

  friend bool operator==(const WatchSettings&, const WatchSettings&) = default;

  static constexpr int kMinStaleMinutes = 1;
  static constexpr int kMaxStaleMinutes = 1440;

  // Absent or unreadable values take their defaults.
  static WatchSettings Read();
  SettingsStore::WriteResult Write() const;

  bool Tells(NoticeKind kind) const;
};

// The notices of the kinds switched on, in their order.
std::vector<DesktopNotice> NoticesToTell(const std::vector<DesktopNotice>& notices,
                                         const WatchSettings& settings);
// Whether the notices bring the sound: it is switched on and a new alarm is among them, told on
// the desktop or not.
bool SoundsFor(const std::vector<DesktopNotice>& notices, const WatchSettings& settings);

namespace SettingsKeys {
inline const QString Watch = kWatchSection.toString();
inline const QString NewAlarms = QStringLiteral("NewAlarms");
inline const QString SystemsUnavailable = QStringLiteral("SystemsUnavailable");
inline const QString NewFaults = QStringLiteral("NewFaults");
inline const QString DatabaseLostBack = QStringLiteral("DatabaseLostBack");
inline const QString AlarmSound = QStringLiteral("AlarmSound");
inline const QString StaleMinutes = kStaleMinutesKey.toString();
inline const QString KeepInTray = QStringLiteral("KeepInTray");
}  // namespace SettingsKeys
