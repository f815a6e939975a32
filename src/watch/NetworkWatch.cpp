/*
 * Turns each tick's look into notices, one overall state and a signal to redraw. Tick reads the
 * look and passes it to Take, which compares it with the last good one, updates the stale times
 * and then emits.
 */
#include "watch/NetworkWatch.h"

#include "app/DatabaseCall.h"
#include "app/SettingsStore.h"
#include "watch/LookChanges.h"
#include "watch/WatchSettings.h"

NetworkWatch::NetworkWatch(WatchClock clock, QObject* parent)
    : QObject(parent), stale_(std::move(clock), kDefaultStaleMinutes) {}

void NetworkWatch::Tick() {
  std::optional<NetworkLook> look;
  try {
    look = RunOnDatabase([](const Database& db) { return ReadNetworkLook(db); });
  } catch (const DbError&) {
    // Told as the database lost; the main window's own refresh reopens the connection.
  }
  Take(std::move(look));
}

void NetworkWatch::Take(std::optional<NetworkLook> look) {
  stale_.SetStaleMinutes(StaleMinutesSetting());
  std::vector<DesktopNotice> notices;
  if (!look) {
    if (reachable_) notices.push_back(DatabaseLostNotice());
    reachable_ = false;
  } else {
    if (!reachable_) notices.push_back(DatabaseBackNotice());
    reachable_ = true;
    // The first look has no predecessor to compare with. The comparison and Observe both come
    // before the move into last_, which replaces the old look and empties this one.
    std::vector<DesktopNotice> changes =
        last_ ? NoticesBetween(*last_, *look, told_) : StartNotices(*look);
    notices.insert(notices.end(), changes.begin(), changes.end());
    stale_.Observe(*look);
    last_ = std::move(look);
  }
  const NetworkState state =
      NetworkStateOf(reachable_ && last_ ? &*last_ : nullptr, stale_.StaleSerials());
  if (!notices.empty()) emit NoticesReady(notices);
  if (state != state_) {
    state_ = state;
    emit NetworkStateChanged(state);
  }
  emit LookChanged();
}

std::optional<int> NetworkWatch::StaleMinutes(const QString& serial) const {
  // While the database is lost no look is observed but the clock runs on, so an age would say
  // nothing about the system.
  if (!reachable_) return std::nullopt;
  return stale_.StaleMinutes(serial);
}

int StaleMinutesSetting() {
  return WatchSettings::Read().staleMinutes;
}
