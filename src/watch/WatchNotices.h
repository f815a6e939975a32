#pragma once

#include <QMetaType>
#include <QString>
#include <vector>

// What the network watch hands to the desktop: the notices of one tick and the state the tray
// shows. Plain values, so that the desktop side needs nothing else of the watch.

// Where a notice leads when it is opened.
struct NoticeTarget {
  enum class Kind {
    Messages,    // the messages window
    LiveStatus,  // the main window's live status of `serial`
  };
  Kind kind = Kind::Messages;
  QString serial;  // the system of a LiveStatus target; empty for Messages

  friend bool operator==(const NoticeTarget&, const NoticeTarget&) = default;
};

// What a notice is about; the operator switches each kind on or off.
enum class NoticeKind { NewAlarms, SystemsUnavailable, NewFaults, DatabaseLost, DatabaseBack };

struct DesktopNotice {
  QString summary;
  QString body;
  NoticeTarget target;
  NoticeKind kind = NoticeKind::NewAlarms;

  friend bool operator==(const DesktopNotice&, const DesktopNotice&) = default;
};

// The network as a whole. Unreachable (the database does not answer) outranks Stale
// (some system's data stopped changing), which outranks Attention (something awaits the
// operator: a message awaiting notification, an open fault, a system not connected).
enum class NetworkState { Quiet, Attention, Unreachable, Stale };

Q_DECLARE_METATYPE(NoticeTarget)
Q_DECLARE_METATYPE(NoticeKind)
Q_DECLARE_METATYPE(DesktopNotice)
Q_DECLARE_METATYPE(NetworkState)
