#pragma once

#include <QMetaType>
#include <QString>
#include <vector>

// What the watch over the network tells the operator on the desktop, and the state of the
// network as a whole.

// The kinds of notice, each of which the operator can switch off.
enum class NoticeKind { NewAlarms, SystemsUnavailable, NewFaults, DatabaseLost, DatabaseBack };

// Where activating a notice takes the operator: the messages window, or the live status of one
// system.
struct NoticeTarget {
  enum class Window { Messages, LiveStatus };
  Window window = Window::Messages;
  QString serial;  // the system whose live status is shown; empty for the messages window

  friend bool operator==(const NoticeTarget&, const NoticeTarget&) = default;
};

struct DesktopNotice {
  QString summary;
  QString body;
  NoticeTarget target;
  NoticeKind kind = NoticeKind::NewAlarms;
};

enum class NetworkState { Quiet, Attention, Unreachable, Stale };

Q_DECLARE_METATYPE(NoticeKind)
Q_DECLARE_METATYPE(NoticeTarget)
Q_DECLARE_METATYPE(DesktopNotice)
Q_DECLARE_METATYPE(std::vector<DesktopNotice>)
Q_DECLARE_METATYPE(NetworkState)
