#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "data/Database.h"
#include "data/DatabaseRunner.h"
#include "data/Moment.h"
#include "status/RequestRow.h"

// A command for a system, carried out by the server program: the client writes a row into
// Terminal_Requests, polls until the server marks it completed, reads the reply and deletes the
// row.

enum class RequestType : qint16 {
  Notification = 1,  // attributes: code;mode, or code;mode;delay on the older controllers
  Relay = 2,         // code;state
  Bypass = 3,        // code;point;state
};

// One row of Terminal_Requests as the client writes it; completed and reply are written 0.
struct TerminalRequest {
  QString serial;                                // TrmReq_SyI_Serialnumber
  RequestType type = RequestType::Notification;  // TrmReq_Requesttype
  QString attributes;  // TrmReq_Attributes: fields joined by ";", the operator code first
};

// The waiting of a request: the clock it is timed by, the pause between two polls, which is
// expected to keep the program's events going (the main window's status refresh included), and
// whether to stop waiting because the program is ending (none: never).
struct RequestClock {
  std::function<Moment()> now;
  std::function<void(int ms)> pause;
  std::function<bool()> giveUp;
};

inline constexpr int kRequestPollMs = 500;
// The server has this many seconds, counted in boundaries of the clock's seconds.
inline constexpr qint64 kRequestWaitSeconds = 60;

enum class RequestStage { Posting, Waiting, Deleting };

// How a request ended. Exactly one of: a reply, a time-out, an abandoned wait, or a failure
// before either.
// A failure in the delete that follows a reply or a time-out comes besides them.
struct RequestOutcome {
  std::optional<qint32> reply;  // the server completed the row with this reply
  bool timedOut = false;
  bool abandoned = false;  // the program is ending: the wait was given up and the row deleted
  std::optional<DbError> failure;  // a database failure, its text cleared of the attributes
  RequestStage failedAt = RequestStage::Posting;
  bool rowLeft = false;  // the row may still be in the table: its delete failed
};

// Posts `request`, polls it every kRequestPollMs until the server completes it, more than
// kRequestWaitSeconds have passed since it was posted or the clock gives up, and deletes it in
// every case once it was
// posted (a failed poll included). The reply is read only from a completed row. Database failures
// end up in the outcome, never leave the function. `identity` says how the own row is found again
// among other rows for the same system; by default the engine's own way.
RequestOutcome RunTerminalRequest(const Database& db, const TerminalRequest& request,
                                  const RequestClock& clock);
RequestOutcome RunTerminalRequest(const Database& db, const TerminalRequest& request,
                                  const RequestClock& clock, const RowIdentityForm& identity);
// The same on a connection reached through `run`: each post, poll and delete is a piece of work
// of its own, the pauses come between them.
RequestOutcome RunTerminalRequest(const DatabaseRunner& run, const TerminalRequest& request,
                                  const RequestClock& clock);

// What the operator is told, for the window to show with the command's title and a single OK.
enum class NoticeIcon { Critical, Exclamation };
struct Notice {
  NoticeIcon icon = NoticeIcon::Critical;
  QString text;
  std::optional<DbError> error;  // its number and text follow the text
};

// The message of a server reply; none for 1 (done), 0 and any other code.
std::optional<Notice> ReplyNotice(qint32 reply);

// The notices of an outcome, in the order they are shown.
std::vector<Notice> OutcomeNotices(const RequestOutcome& outcome);
