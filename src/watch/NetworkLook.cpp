/*
 * Reads the state of the systems in use into one NetworkLook with six statements. Reader::Systems
 * must run first: it creates the entries, sorts them and builds the index by serial through which
 * the later steps attach point conditions, power failures, faults and messages. Rows of a serial
 * outside that index are dropped. ReadNetworkLook runs the steps and then puts the messages in
 * order, and two small functions word a system for display.
 */
#include "watch/NetworkLook.h"

#include <QHash>
#include <algorithm>
#include <array>

#include "app/SystemList.h"
#include "data/MonitoringPoint.h"
#include "data/Units.h"
#include "messages/MessageList.h"
#include "messages/MessagesTexts.h"
#include "status/StatusRefresh.h"
#include "status/StatusTexts.h"

namespace {

using namespace MessagesTexts;

// A missing value and a negative one both count as not raised.
bool IsAbove0(std::optional<qint32> value) {
  return value && *value > 0;
}

// Runs one statement of the look, telling the log first.
Query Run(const Database& db, const StatementLog& log, const QString& sql) {
  // Logged before it runs, so a statement that fails is in the log too.
  if (log) log(sql);
  return db.Select(sql);
}

// A point without its Sensors_Info row has no type: analog.
qint16 SensorTypeOf(const QVariant& type) {
  // Null is caught before the conversion, since a left join without a partner row delivers null
  // here.
  return type.isNull() ? qint16(0) : SensorType(ReadInt(type));
}

// The working state of one read: the statements share `look` and the positions in bySerial. The
// database and the log are held by reference and must outlive it.
struct Reader {
  const Database& db;
  const StatementLog& log;
  NetworkLook look;
  QHash<QString, size_t> bySerial;

  // Gives null for a serial that is not in use, which callers must test. The pointer goes into the
  // vector's storage and stays valid because nothing is added to `look` after Systems.
  SystemLook* Find(const QString& serial) {
    const auto it = bySerial.constFind(serial);
    return it == bySerial.constEnd() ? nullptr : &look[*it];
  }

  // The systems in use with their controller's clock. The server rewrites the clock at every poll
  // of a connected system; a system without its state row has none.
  void Systems() {
    // The left join keeps a system that has no row in Systems_Current_Condition; its clock then
    // reads as null.
    Query q = Run(db, log,
                  QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, "
                                 "SyI_Online, SyCC_Rtc FROM Systems_Info "
                                 "LEFT JOIN Systems_Current_Condition "
                                 "ON SyCC_SyI_Serialnumber=SyI_Serialnumber WHERE SyI_Used=1"));
    const int serial = q.Column(u"SyI_Serialnumber");
    const int location = q.Column(u"SyI_Locationnumber");
    const int name = q.Column(u"SyI_Systemname");
    const int online = q.Column(u"SyI_Online");
    const int rtc = q.Column(u"SyCC_Rtc");
    while (q.Next()) {
      SystemLook s;
      s.serial = q.Text(serial);
      s.locationNumber = q.Int(location);
      s.name = q.Text(name);
      s.online = q.Int(online);
      const std::optional<Moment> clock = q.DateTime(rtc);
      // The zero date-time is how an unset clock is stored.
      if (clock && clock->isValid() && *clock != MakeMoment(1899, 12, 30)) {
        s.clock = clock;
        // The same clock value gives the same pulse in every look, so comparing pulses shows
        // whether the clock was rewritten with another time. Without a usable clock both fields
        // keep their defaults.
        s.pulse = qHash(clock->toMSecsSinceEpoch());
      }
      look.push_back(std::move(s));
    }
    // The serial settles equal location numbers, so the order does not depend on how the database
    // returned the rows.
    std::stable_sort(look.begin(), look.end(), [](const SystemLook& a, const SystemLook& b) {
      if (a.locationNumber != b.locationNumber)
        return NumberBefore(a.locationNumber, b.locationNumber);
      return a.serial < b.serial;
    });
    // The index stores positions, so it can be built only after the sort has settled them.
    bySerial.reserve(static_cast<qsizetype>(look.size()));
    for (size_t i = 0; i < look.size(); ++i) bySerial.insert(look[i].serial, i);
  }

  // Only the points whose state row raises a flag, with the use of the point they belong to: a
  // state row without its point counts for nothing, as in the live grid.
  void PointConditions() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT SeCC_SyI_Serialnumber, SeCC_Outofbounds, "
                                 "SeCC_Alarmcondition, SeCC_Notpowered, SeI_Used "
                                 "FROM Sensors_Current_Condition JOIN Sensors_Info "
                                 "ON SeI_SyI_Serialnumber=SeCC_SyI_Serialnumber "
                                 "AND SeI_Sensornumber=SeCC_Sensornumber "
                                 "WHERE SeCC_Outofbounds<>0 OR SeCC_Alarmcondition<>0 "
                                 "OR SeCC_Notpowered<>0"));
    const int serial = q.Column(u"SeCC_SyI_Serialnumber");
    const int out = q.Column(u"SeCC_Outofbounds");
    const int alarm = q.Column(u"SeCC_Alarmcondition");
    const int notPowered = q.Column(u"SeCC_Notpowered");
    const int used = q.Column(u"SeI_Used");
    while (q.Next()) {
      // The use is tested here and not in the statement; a null counts as not in use.
      if (q.Int(used) != 1) continue;
      SystemLook* s = Find(q.Text(serial));
      // A point is counted once at most: with alarm 1 and out of bounds 1 it raises inAlarm alone.
      // The statement lets negative flags through, but alarm and out of bounds count only above 0,
      // while for not powered any value other than 0 counts.
      if (!s) continue;
      // The live grid's colours: blue in alarm, else red when out of limits or not powered.
      if (IsAbove0(q.Int(alarm)))
        ++s->inAlarm;
      else if (q.Int(notPowered).value_or(0) != 0 || IsAbove0(q.Int(out)))
        ++s->outOfLimits;
    }
  }

  // The power inputs in use that report a fault.
  void PowerConditions() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT PmCC_SyI_Serialnumber, PmCC_Powerfault, PmI_Used "
                                 "FROM Powermonitoring_Current_Condit JOIN Powermonitoring_Info "
                                 "ON PmI_SyI_Serialnumber=PmCC_SyI_Serialnumber "
                                 "AND PmI_Powernumber=PmCC_Powernumber "
                                 "WHERE PmCC_Powerfault<>0"));
    const int serial = q.Column(u"PmCC_SyI_Serialnumber");
    const int fault = q.Column(u"PmCC_Powerfault");
    const int used = q.Column(u"PmI_Used");
    // A fault value of -1 passes the statement's test but not this one. The result is a flag, so a
    // second failing input changes nothing.
    while (q.Next())
      if (q.Int(used) == 1 && IsAbove0(q.Int(fault)))
        if (SystemLook* s = Find(q.Text(serial))) s->powerFailure = true;
  }

  void Faults() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT SyF_SyI_Serialnumber, SyF_Faulttype, SyF_Faultinfo "
                                 "FROM Systems_Faults"));
    const int serial = q.Column(u"SyF_SyI_Serialnumber");
    const int type = q.Column(u"SyF_Faulttype");
    const int info = q.Column(u"SyF_Faultinfo");
    while (q.Next())
      if (SystemLook* s = Find(q.Text(serial)))
        s->faults.push_back({q.Int(type).value_or(0), q.Int(info).value_or(0)});
    // Rows arrive in no promised order. Sorting by type, then info, makes the same faults read the
    // same in every look: type 1 with info 9 comes before type 2 with info 3.
    for (SystemLook& s : look)
      std::sort(s.faults.begin(), s.faults.end(), [](const LookFault& a, const LookFault& b) {
        return std::pair(a.type, a.info) < std::pair(b.type, b.info);
      });
  }

  // A message whose point is not listed reads as an unnamed analog point.
  static QString PointMessageText(qint32 point, const QString& name, qint16 type,
                                  std::optional<qint32> eventType, std::optional<double> value) {
    QString text = kPointHeadingNew.toString();
    text += PointLabel(point, name);
    text += u": ";
    // A missing event type is treated as 0. The value stays optional, so a missing reading is
    // passed on as missing and not as 0.
    text += PointReadingText(eventType.value_or(0) == 0, type, value);
    return text;
  }

  void PointMessages() {
    // The condition on the recipients leaves out 0 and also null, for which neither comparison
    // holds. The left join keeps messages whose point has no row in Sensors_Info.
    Query q = Run(db, log,
                  QStringLiteral("SELECT SeE_SyI_Serialnumber, SeE_Sensornumber, SeE_Eventnumber, "
                                 "SeE_Eventtype, SeE_Recordedvalue, SeI_Sensorname, SeI_Sensortype "
                                 "FROM Sensors_Events LEFT JOIN Sensors_Info "
                                 "ON SeI_SyI_Serialnumber=SeE_SyI_Serialnumber "
                                 "AND SeI_Sensornumber=SeE_Sensornumber "
                                 "WHERE (SeE_Recipients<0 OR SeE_Recipients>0)"));
    const int serial = q.Column(u"SeE_SyI_Serialnumber");
    const int point = q.Column(u"SeE_Sensornumber");
    const int number = q.Column(u"SeE_Eventnumber");
    const int type = q.Column(u"SeE_Eventtype");
    const int value = q.Column(u"SeE_Recordedvalue");
    const int name = q.Column(u"SeI_Sensorname");
    const int pointType = q.Column(u"SeI_Sensortype");
    while (q.Next()) {
      SystemLook* s = Find(q.Text(serial));
      if (!s) continue;
      const qint32 p = q.Int(point).value_or(0);
      // The point number is stored beside the event number because the final ordering needs both.
      s->messages.push_back({LookMessage::Source::Point, p, q.Int(number).value_or(0),
                             PointMessageText(p, q.Text(name), SensorTypeOf(q.Value(pointType)),
                                              q.Int(type), q.Double(value))});
    }
  }

  // `names`: of power inputs 2 to 4, which a message numbers from 1.
  // The new list's lines of the message, on one line after its heading.
  static QString PowerMessageText(qint32 condition, const PowerInputNames& names) {
    QString text = kPowerHeading.toString() + u' ';
    const MessageViewRules& rules = RulesOf(MessageView::New);
    for (int line = 0; line < PowerLineCount(condition); ++line)
      text += PowerLineText(rules, condition, names, line);
    // Removes the space after the heading when the condition yields no lines, and any blank a last
    // line ends with.
    return text.trimmed();
  }

  // With the names of the further inputs a message may report, joined on the server.
  void PowerMessages() {
    // The table of inputs is joined once for each of the numbers 2, 3 and 4 under its own alias,
    // and the name columns are renamed because all three would otherwise have the same name. Left
    // joins keep the message when an input is not listed.
    Query q =
        Run(db, log,
            QStringLiteral("SELECT PmE_SyI_Serialnumber, PmE_Eventnumber, PmE_Eventpowercondition, "
                           "P2.PmI_Powername AS Name2, P3.PmI_Powername AS Name3, "
                           "P4.PmI_Powername AS Name4 FROM Powermonitoring_Events "
                           "LEFT JOIN Powermonitoring_Info P2 ON P2.PmI_SyI_Serialnumber="
                           "PmE_SyI_Serialnumber AND P2.PmI_Powernumber=2 "
                           "LEFT JOIN Powermonitoring_Info P3 ON P3.PmI_SyI_Serialnumber="
                           "PmE_SyI_Serialnumber AND P3.PmI_Powernumber=3 "
                           "LEFT JOIN Powermonitoring_Info P4 ON P4.PmI_SyI_Serialnumber="
                           "PmE_SyI_Serialnumber AND P4.PmI_Powernumber=4 "
                           "WHERE (PmE_Recipients<0 OR PmE_Recipients>0)"));
    const int serial = q.Column(u"PmE_SyI_Serialnumber");
    const int number = q.Column(u"PmE_Eventnumber");
    const int condition = q.Column(u"PmE_Eventpowercondition");
    const int name2 = q.Column(u"Name2");
    const int name3 = q.Column(u"Name3");
    const int name4 = q.Column(u"Name4");
    // Power messages carry point 0, having no point of their own, so among themselves they are
    // ordered by event number. The names are passed in the order of inputs 2, 3 and 4, which
    // PowerLineText relies on.
    while (q.Next())
      if (SystemLook* s = Find(q.Text(serial)))
        s->messages.push_back({LookMessage::Source::Power, 0, q.Int(number).value_or(0),
                               PowerMessageText(q.Int(condition).value_or(0),
                                                {q.Text(name2), q.Text(name3), q.Text(name4)})});
  }
};

}  // namespace

NetworkLook ReadNetworkLook(const Database& db, const StatementLog& log) {
  Reader r{db, log, {}, {}};
  // Has to come before the others: with an empty index, Find would return null for every row and
  // the look would hold no conditions, faults or messages.
  r.Systems();
  r.PointConditions();
  r.PowerConditions();
  r.Faults();
  r.PointMessages();
  r.PowerMessages();
  // The messages list's order: the points' messages by point and number, then the power ones.
  for (SystemLook& s : r.look)
    std::stable_sort(s.messages.begin(), s.messages.end(),
                     [](const LookMessage& a, const LookMessage& b) {
                       // Compared field by field from the left: event 8 of point 3 comes before
                       // event 2 of point 5.
                       return std::tuple(a.source, a.point, a.eventNumber) <
                              std::tuple(b.source, b.point, b.eventNumber);
                     });
  // A member of a local object is not moved on return by itself; without std::move the whole look
  // would be copied.
  return std::move(r.look);
}

QString SystemLookText(const SystemLook& system) {
  // A system without a location number is worded with 0 in its place.
  return SystemEntryText(system.name, system.locationNumber.value_or(0), system.serial);
}

TextAndColour ConnectionText(const SystemLook& system) {
  // The online value goes on as read, so a missing value stays distinct from 0 for ConnectionLabel
  // to decide on.
  return ConnectionLabel(system.online);
}
