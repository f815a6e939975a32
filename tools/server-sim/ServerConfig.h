#pragma once

#include <QString>
#include <optional>

// The replies the stand-in completes a request with. 5 and 6 mean the same to the client (the
// function is not available on the system); 6 is kept for a point that is not monitored, so that
// the log tells the two apart. 7 is outside the client's table: it shows no message for it.
inline constexpr qint32 kReplyDone = 1;
inline constexpr qint32 kReplyWrongCode = 2;
inline constexpr qint32 kReplyOffline = 3;
inline constexpr qint32 kReplyBeingProgrammed = 4;
inline constexpr qint32 kReplyNotAvailable = 5;
inline constexpr qint32 kReplyPointNotMonitored = 6;
inline constexpr qint32 kReplyNotUnderstood = 7;

// The operator code of every demo system.
inline constexpr auto kDemoOperatorCode = "1234";

// How the stand-in behaves. The defaults are those of the demo.
struct ServerConfig {
  QString operatorCode = QString::fromLatin1(kDemoOperatorCode);
  qint64 replyDelayMs = 1500;        // from the first sight of a request to its completion
  bool neverAnswer = false;          // leave every request pending: the client times out
  std::optional<qint32> fixedReply;  // complete every request with this reply, changing nothing
  qint64 alarmAfterSeconds = 30;     // out of limits this long puts a point in alarm
  qint64 notifyAfterSeconds = 60;    // a message raised here is notified this long after
  int bypassHours = 8;               // how long a bypass ordered by the client lasts
  double settleSeconds = 900;        // how fast a reading forgets where it was
  double powerFailMeanSeconds = 6 * 3600.0;  // a power input fails once in this long on average
  double powerReturnMeanSeconds = 120.0;     // and comes back after this long; 0: at once
};
