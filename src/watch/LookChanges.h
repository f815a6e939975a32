#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "watch/NetworkLook.h"
#include "watch/WatchNotices.h"

// What changed between two looks, worded as desktop notices. Pure functions: the watch keeps the
// looks, these only compare them.

// More notices than this at one tick are folded into one.
inline constexpr int kMostNoticesAtOnce = 5;

// Each message awaiting notification that `previous` did not hold (by the message row's key),
// each system that was connected (or being programmed) and now is not, each open fault that
// `previous` did not hold. A system new to the look brings its messages and faults as new; one
// that left the look brings nothing. More than kMostNoticesAtOnce become one summary.
// Changes of a kind that `told` refuses are left out before the count; every kind is told when
// none is given.
using NoticeKindFilter = std::function<bool(NoticeKind)>;
std::vector<DesktopNotice> NoticesBetween(const NetworkLook& previous, const NetworkLook& current,
                                          const NoticeKindFilter& told = {});

// What the network holds at the first look of a run, as one summary: nothing when it holds no
// message, no fault and every system is connected.
std::vector<DesktopNotice> StartNotices(const NetworkLook& first);

DesktopNotice DatabaseLostNotice();
DesktopNotice DatabaseBackNotice();

// The tray's state: Unreachable without a look, Stale when a connected system's data stopped,
// Attention when something awaits the operator, Quiet otherwise. `staleSerials` are the systems
// whose data stopped.
NetworkState NetworkStateOf(const NetworkLook* look, const std::vector<QString>& staleSerials);
