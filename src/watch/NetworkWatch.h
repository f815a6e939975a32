#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "watch/LookChanges.h"
#include "watch/NetworkLook.h"
#include "watch/StaleData.h"
#include "watch/WatchNotices.h"

// The program's watch over the whole network: at each tick it reads the look, compares it with the
// previous one and tells what changed. It keeps the last good look across a lost database, so that
// nothing is told twice when the database answers again.
class NetworkWatch : public QObject {
  Q_OBJECT
 public:
  explicit NetworkWatch(WatchClock clock = SteadyWatchClock(), QObject* parent = nullptr);

  // One tick: the look read through the shared connection; a database error counts as the
  // database not answering.
  void Tick();
  // One tick on a look read elsewhere; none: the database did not answer. The set time of stale
  // data is read from the settings at every tick, so that a change there counts at once.
  void Take(std::optional<NetworkLook> look);

  // The last good look; empty before the first.
  const NetworkLook& Look() const { return last_ ? *last_ : empty_; }
  bool Reachable() const { return reachable_; }
  NetworkState State() const { return state_; }
  // Minutes since the data of `serial` last moved, when it is stale.
  std::optional<int> StaleMinutes(const QString& serial) const;
  // The kinds of change told; every kind until set. Changes of the others are left out before
  // many are folded into one notice.
  void SetNoticeFilter(NoticeKindFilter told) { told_ = std::move(told); }

 signals:
  void NoticesReady(std::vector<DesktopNotice> notices);
  void NetworkStateChanged(NetworkState state);
  // A new look (or the lost database): the overview's rows.
  void LookChanged();

 private:
  std::optional<NetworkLook> last_;
  NetworkLook empty_;
  StaleData stale_;
  bool reachable_ = true;
  NetworkState state_ = NetworkState::Quiet;
  NoticeKindFilter told_;
};

// The set time of stale data, from the settings (section Watch, key StaleMinutes); the default when
// the key is absent or not a positive number.
int StaleMinutesSetting();
