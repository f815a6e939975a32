#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "data/Database.h"
#include "status/StatusView.h"

// One look over every system in use, read at a refresh tick: what the overview lists and what the
// watch compares from one tick to the next.

// An alarm message still awaiting notification, as the messages list words it.
struct LookMessage {
  enum class Source { Point, Power };
  Source source = Source::Point;
  qint32 point = 0;        // a point message's point
  qint32 eventNumber = 0;  // SeE_Eventnumber / PmE_Eventnumber: with the serial, the row's key
  QString text;  // "ΜΗΝΥΜΑΤΑ ΤΗΣ ΖΩΝΗΣ [3] ΨΥΓΕΙΟ: ΕΚΤΟΣ ΟΡΙΩΝ: 8,5 °C"

  friend bool operator==(const LookMessage&, const LookMessage&) = default;
};

// An open fault of Systems_Faults.
struct LookFault {
  qint32 type = 0;  // 1 a point's sensor, 0 the system
  qint32 info = 0;  // the point, or the system-fault code

  friend bool operator==(const LookFault&, const LookFault&) = default;
};

struct SystemLook {
  QString serial;
  std::optional<qint32> locationNumber;
  QString name;
  std::optional<qint32> online;  // 1: connected; NULL reads as not connected
  std::optional<Moment> clock;   // SyCC_Rtc; empty when NULL, unset or the state row is missing
  int outOfLimits = 0;           // points in use painted light red in the live grid
  int inAlarm = 0;               // points in use painted light blue
  std::vector<LookFault> faults;
  std::vector<LookMessage> messages;  // awaiting notification, by point then message number
  bool powerFailure = false;          // a power input in use reports a power fault
  // A digest of what the server rewrites at every poll of a connected system, its clock: while it
  // stays the same, the data is not moving. 0 without a clock, which nothing can be told from
  // (readings may rightly stay the same for hours).
  size_t pulse = 0;

  bool Connected() const { return online == 1; }
};

using NetworkLook = std::vector<SystemLook>;  // by location number, then serial

// Called with every statement the look runs, before it runs.
using StatementLog = std::function<void(const QString& sql)>;

// Reads the look in a fixed number of statements, however many systems there are: one per kind of
// row, each over all systems, matched to its system on the client. Only the rows that count come
// back (the points and power inputs that raise a flag, the messages awaiting notification), with
// the row of the table that qualifies them joined on the server. Throws DbError.
NetworkLook ReadNetworkLook(const Database& db, const StatementLog& log = {});

// The system as its selector entry names it: "ΑΠΟΘΗΚΗ [3] (000123)".
QString SystemLookText(const SystemLook& system);
// Label6's text and colour for the system's connection state.
TextAndColour ConnectionText(const SystemLook& system);
