#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/ValueModel.h"

// The demo network: which systems, points and power inputs it has and the state each is left in.
// The structure is fixed; the seed only moves the values and the history.

// What the current-condition row of a point shows.
enum class PointState { Within, OutOfLimits, InAlarm, NotPowered };

struct DemoPoint {
  qint16 number;
  qint16 type;
  std::optional<QString> name;  // absent: NULL
  bool used = true;
  double minLimit = 0;
  double maxLimit = 0;
  bool minUsed = false;
  bool maxUsed = false;
  PointState state = PointState::Within;
  int recordMinutes = 10;             // 0: never recorded
  std::optional<int> recordDays;      // recorded for this many days only (installed lately)
  std::optional<qint16> earlierType;  // the first half of its records was taken as this type
};

struct DemoPower {
  qint16 number;
  std::optional<QString> name;
  bool used = true;
  bool interrupted = false;
};

struct DemoFault {
  qint16 type;  // 1 a point's sensor, 0 the system
  qint16 info;  // the point, or the system-fault code
};

// An alarm message of a point. Without `minutesAgo` it has no recorded date, only its age.
struct DemoPointMessage {
  qint16 point;
  bool outOfLimits;
  double value;
  std::optional<int> minutesAgo;
  qint32 ageSeconds = 0;
  qint32 recipients = 0;  // not 0: still awaits notification
};

struct DemoPowerMessage {
  bool supplyInterrupted;
  quint8 furtherInterrupted;  // power input 2 at bit 0
  std::optional<int> minutesAgo;
  qint32 ageSeconds = 0;
  qint32 recipients = 0;
};

struct DemoSystem {
  QString serial;
  qint32 location;
  std::optional<QString> name;
  bool used = true;
  qint32 online = 1;  // 0 offline, 1 connected, other: being programmed
  QString softver;
  QString model;
  qint32 notificationMode = 0;
  qint32 relay = 0;
  bool clockRead = true;  // false: SyCC_Rtc is NULL
  int silentMinutes = 0;  // since its last contact: its records and events end then
  bool keepsLogs = true;  // false: the server has never stored its events or records
  std::vector<DemoPoint> points;
  std::vector<DemoPower> powers;
  std::vector<DemoFault> faults;
  std::vector<DemoPointMessage> pointMessages;
  std::vector<DemoPowerMessage> powerMessages;
};

const std::vector<DemoSystem>& DemoNetwork();

// The largest network NetworkOfSize makes.
inline constexpr int kMostDemoSystems = 5000;
// A network of `systems` systems in use, for large-network trials: the demo's own systems in use
// first, then copies of them in turn under serials and locations of their own ("SX-20001",
// location 1001 on), without events or records. Fewer than the demo has takes the first ones;
// the retired system stays as it is.
std::vector<DemoSystem> NetworkOfSize(int systems);

// The limits of a point that are in force.
Limits LimitsOf(const DemoPoint& point);
// How many further power inputs (after the system's own supply) a power word of the system
// reports: up to its highest further input in use, at most 3.
int FurtherInputs(const DemoSystem& system);
