/*
 * Turns one system description into rows: its info and current condition, its points, power
 * inputs, faults and messages, and separately its event log. WriteSystemRows runs the helpers in
 * turn and passes one random source through those that need it. The stored counts and last
 * recorded values come from the caller, so they must be known beforehand; the progress counters
 * and displayed readings are derived from them. Transactions are left to the caller.
 */
#include "demo-db/SystemRows.h"

#include <algorithm>

#include "common/EventForms.h"
#include "common/ProgressCounters.h"
#include "common/ValueModel.h"
#include "data/Units.h"

namespace {

// A missing name becomes a null that still has the string type, unlike the untyped null
// MomentValue uses.
QVariant NameValue(const std::optional<QString>& name) {
  return name ? QVariant(*name) : QVariant(QMetaType::fromType<QString>());
}

// A missing moment is bound as an untyped NULL: the data layer writes every date-time value as
// text, a null one included.
QVariant MomentValue(const std::optional<Moment>& at) {
  return at ? QVariant(*at) : QVariant();
}

// The reading a point shows now: its last record when that agrees with its state, otherwise a
// value that does (its latest message, or one beyond or within its limits).
double CurrentValue(const DemoSystem& s, const DemoPoint& p, std::optional<double> last,
                    DemoRandom& random) {
  // The state decides, and the value is made to fit it. NotPowered counts as within limits here.
  const Limits limits = LimitsOf(p);
  const bool wantsOut = p.state == PointState::OutOfLimits || p.state == PointState::InAlarm;
  if (last && IsOutOfLimits(limits, *last) == wantsOut) return *last;
  if (wantsOut) {
    // The first message in list order that reports out of limits and still has recipients wins, so
    // the shown reading equals the one in the pending message.
    for (const DemoPointMessage& m : s.pointMessages)
      if (m.point == p.number && m.outOfLimits && m.recipients != 0) return m.value;
    if (p.type == DigitalSensorType) return 1.0;
    const ReadingWalk walk(p.type, limits, 3600);
    // Goes half a swing beyond the maximum, or below the minimum if there is no maximum: a limit
    // of 70 and a swing of 4 give 72. A point in such a state must have at least one limit in
    // force, because the minimum is read without a check.
    return RoundReading(limits.max ? *limits.max + walk.Swing() * 0.5
                                   : *limits.min - walk.Swing() * 0.5);
  }
  if (p.type == DigitalSensorType) return 0.0;
  const ReadingWalk walk(p.type, limits, 3600);
  const double value = RoundReading(walk.Home() + walk.Swing() * 0.3 * random.Gauss());
  // The random spread can cross a narrow limit; the walk's home value is the fallback.
  return IsOutOfLimits(limits, value) ? RoundReading(walk.Home()) : value;
}

void WriteSystem(const Database& db, const DemoSystem& s, const StoredCounts& counts,
                 const Moment& now, DemoRandom& random) {
  // The page counters are computed from the number of events stored, so that number has to match
  // the rows written for this system.
  const ProgressCounters events = CountersFor(counts.events, kEventBytes);
  db.Execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
                            "SyI_Systemname, SyI_Used, SyI_Online, SyI_Softver, SyI_Model, "
                            "SyI_EventsTable_Pagebyteswritt, SyI_EventsTable_Lastpagesn) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {s.serial, s.location, NameValue(s.name), s.used ? 1 : 0, s.online, s.softver, s.model,
              events.bytesWritten, events.lastPage});
  // The clock as the server last read it, a few seconds off the server's own.
  std::optional<Moment> clock;
  // For a system silent for 2880 minutes this gives two days ago, give or take 20 seconds. An
  // unread clock stays absent and draws no random number.
  if (s.clockRead) clock = now.addSecs(-60LL * s.silentMinutes + random.Int(-20, 20));
  db.Execute(QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_SyI_Serialnumber, "
                            "SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc) "
                            "VALUES (?, ?, ?, ?)"),
             {s.serial, s.notificationMode, s.relay, MomentValue(clock)});
}

void WritePoints(const Database& db, const DemoSystem& s, const StoredCounts& counts,
                 const std::map<qint16, double>& lastValues, DemoRandom& random) {
  // Both statements are prepared once and run again for each point, in list order.
  Statement info(
      db, QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, "
                         "SeI_Sensortype, SeI_Sensorname, SeI_Used, SeI_Minlimit, SeI_Maxlimit, "
                         "SeI_Minlimitused, SeI_Maxlimitused, SeI_RecordsTable_Pagebyteswrit, "
                         "SeI_RecordsTable_Lastpagesn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  Statement condition(
      db, QStringLiteral("INSERT INTO Sensors_Current_Condition (SeCC_SyI_Serialnumber, "
                         "SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, "
                         "SeCC_Alarmcondition, SeCC_Notpowered) VALUES (?, ?, ?, ?, ?, ?)"));
  for (const DemoPoint& p : s.points) {
    const auto stored = counts.records.find(p.number);
    // A point without an entry has no stored records and gets the counters for 0.
    const ProgressCounters records =
        CountersFor(stored == counts.records.end() ? 0 : stored->second, kRecordBytes);
    info.Run({s.serial, p.number, p.type, NameValue(p.name), p.used ? 1 : 0, p.minLimit, p.maxLimit,
              p.minUsed ? 1 : 0, p.maxUsed ? 1 : 0, records.bytesWritten, records.lastPage});
    const auto last = lastValues.find(p.number);
    // A missing last value is passed as absent, not as 0, which could be taken for a real reading.
    const double value = CurrentValue(
        s, p, last == lastValues.end() ? std::nullopt : std::optional<double>(last->second),
        random);
    const bool notPowered = p.state == PointState::NotPowered;
    // The flags follow the value as well as the state. OutOfLimits gives out 1 and alarm 0,
    // InAlarm gives 1 and 1, and NotPowered clears both whatever the value is.
    const bool out = !notPowered && IsOutOfLimits(LimitsOf(p), value);
    const bool alarm = p.state == PointState::InAlarm && out;
    condition.Run({s.serial, p.number, value, out ? 1 : 0, alarm ? 1 : 0, notPowered ? 1 : 0});
  }
}

// Each input gets one info row and one condition row under the same number.
void WritePowers(const Database& db, const DemoSystem& s) {
  Statement info(db, QStringLiteral("INSERT INTO Powermonitoring_Info (PmI_SyI_Serialnumber, "
                                    "PmI_Powernumber, PmI_Powername, PmI_Used) "
                                    "VALUES (?, ?, ?, ?)"));
  Statement condition(
      db, QStringLiteral("INSERT INTO Powermonitoring_Current_Condit (PmCC_SyI_Serialnumber, "
                         "PmCC_Powernumber, PmCC_Powerfault, PmCC_Powercondition) "
                         "VALUES (?, ?, ?, ?)"));
  for (const DemoPower& p : s.powers) {
    info.Run({s.serial, p.number, NameValue(p.name), p.used ? 1 : 0});
    // An interrupted supply is a fault too; newer controllers report both.
    condition.Run({s.serial, p.number, p.interrupted ? 1 : 0, p.interrupted ? 1 : 0});
  }
}

// With type 1 the info column holds a point number, with type 0 a system-fault code. A system
// without faults gets no rows.
void WriteFaults(const Database& db, const DemoSystem& s) {
  for (const DemoFault& f : s.faults)
    db.Execute(QStringLiteral("INSERT INTO Systems_Faults (SyF_SyI_Serialnumber, SyF_Faulttype, "
                              "SyF_Faultinfo) VALUES (?, ?, ?)"),
               {s.serial, f.type, f.info});
}

// Messages are numbered per system in the order they were raised.
template <typename Message>
std::vector<const Message*> InRaisedOrder(const std::vector<Message>& messages, const Moment& now) {
  // The pointers refer into the caller's vector, which must stay alive and unchanged while they
  // are used. Sorting pointers also leaves the listed order intact.
  std::vector<const Message*> ordered;
  ordered.reserve(messages.size());
  for (const Message& m : messages) ordered.push_back(&m);
  // Dated and undated messages are compared by one computed moment. Being stable, the sort keeps
  // messages of the same moment in their listed order.
  std::stable_sort(ordered.begin(), ordered.end(), [&](const Message* a, const Message* b) {
    return MessageMoment(now, a->minutesAgo, a->ageSeconds) <
           MessageMoment(now, b->minutesAgo, b->ageSeconds);
  });
  return ordered;
}

// Numbers start at 1 and follow the sorted order, so the oldest message of the system gets 1.
void WriteMessages(const Database& db, const DemoSystem& s, const Moment& now) {
  int number = 0;
  for (const DemoPointMessage* m : InRaisedOrder(s.pointMessages, now)) {
    std::optional<Moment> at;
    // An undated message stores a NULL moment and is known only by its age, although that age did
    // place it in the order.
    if (m->minutesAgo) at = MessageMoment(now, m->minutesAgo, 0);
    db.Execute(QStringLiteral("INSERT INTO Sensors_Events (SeE_SyI_Serialnumber, "
                              "SeE_Sensornumber, SeE_Eventnumber, SeE_Eventtype, "
                              "SeE_Recordedvalue, SeE_Recordeddatetime, SeE_BeforeCounter, "
                              "SeE_Recipients) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {s.serial, m->point, ++number, m->outOfLimits ? 1 : 0, m->value, MomentValue(at),
                m->ageSeconds, m->recipients});
  }
  const int furtherInputs = FurtherInputs(s);
  // Power messages go into their own table and are numbered from 1 again.
  number = 0;
  for (const DemoPowerMessage* m : InRaisedOrder(s.powerMessages, now)) {
    std::optional<Moment> at;
    if (m->minutesAgo) at = MessageMoment(now, m->minutesAgo, 0);
    // The condition word combines the main supply, the number of further inputs and their bits.
    // For SX-1001 the latest message has the supply restored, 3 further inputs and 0b010, which is
    // input 3 interrupted.
    db.Execute(QStringLiteral("INSERT INTO Powermonitoring_Events (PmE_SyI_Serialnumber, "
                              "PmE_Eventnumber, PmE_Eventpowercondition, PmE_Recordeddatetime, "
                              "PmE_BeforeCounter, PmE_Recipients) VALUES (?, ?, ?, ?, ?, ?)"),
               {s.serial, ++number,
                PowerConditionWord(m->supplyInterrupted ? Supply::Interrupted : Supply::Restored,
                                   furtherInputs, m->furtherInterrupted),
                MomentValue(at), m->ageSeconds, m->recipients});
  }
}

}  // namespace

// The order matters for repeatable output: WriteSystem and WritePoints draw from the same random
// source, so swapping them would change the values a seed gives.
void WriteSystemRows(const Database& db, const DemoSystem& system, const StoredCounts& counts,
                     const std::map<qint16, double>& lastValues, const Moment& now,
                     DemoRandom& random) {
  WriteSystem(db, system, counts, now, random);
  WritePoints(db, system, counts, lastValues, random);
  WritePowers(db, system);
  WriteFaults(db, system);
  WriteMessages(db, system, now);
}

// Events are numbered from 1 in the order given, so the list must already be in time order, as
// EventHistory returns it. An empty list writes nothing.
void WriteEvents(const Database& db, const QString& serial,
                 const std::vector<HistoryEvent>& events) {
  Statement insert(db, EventInsertSql());
  qint32 sequence = 0;
  for (const HistoryEvent& e : events)
    insert.Run(EventInsertValues(serial, ++sequence, e.at, e.form,
                                 e.read ? ReadMark::Read : ReadMark::New));
}
