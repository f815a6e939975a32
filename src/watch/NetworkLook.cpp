#include "watch/NetworkLook.h"

#include <QHash>
#include <algorithm>

#include "app/SystemList.h"
#include "data/MonitoringPoint.h"
#include "data/Units.h"
#include "messages/MessagesTexts.h"
#include "status/StatusTexts.h"

namespace {

using namespace MessagesTexts;

// Bits 4 and 5 of a power message's condition count the further inputs it reports.
constexpr qint32 kInputCountMask = 48;
constexpr qint32 kInputCountShift = 4;

bool IsAbove0(std::optional<qint32> value) {
  return value && *value > 0;
}

// Runs one statement of the look, telling the log first.
Query Run(const Database& db, const StatementLog& log, const QString& sql) {
  if (log) log(sql);
  return db.Select(sql);
}

using PointKey = std::pair<QString, qint32>;

struct PointInfo {
  QString name;
  qint16 type = 0;
  bool used = false;
};

struct Reader {
  const Database& db;
  const StatementLog& log;
  NetworkLook look;
  QHash<QString, size_t> bySerial;
  QHash<PointKey, PointInfo> points;
  QHash<PointKey, QString> powerNames;
  QHash<PointKey, bool> powersUsed;

  SystemLook* Find(const QString& serial) {
    const auto it = bySerial.constFind(serial);
    return it == bySerial.constEnd() ? nullptr : &look[*it];
  }

  void Systems() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, "
                                 "SyI_Online FROM Systems_Info WHERE SyI_Used=1"));
    const int serial = q.Column(u"SyI_Serialnumber");
    const int location = q.Column(u"SyI_Locationnumber");
    const int name = q.Column(u"SyI_Systemname");
    const int online = q.Column(u"SyI_Online");
    while (q.Next()) {
      SystemLook s;
      s.serial = q.Text(serial);
      s.locationNumber = q.Int(location);
      s.name = q.Text(name);
      s.online = q.Int(online);
      look.push_back(std::move(s));
    }
    std::stable_sort(look.begin(), look.end(), [](const SystemLook& a, const SystemLook& b) {
      if (a.locationNumber != b.locationNumber)
        return NumberBefore(a.locationNumber, b.locationNumber);
      return a.serial < b.serial;
    });
    for (size_t i = 0; i < look.size(); ++i) bySerial.insert(look[i].serial, i);
  }

  void Clocks() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT SyCC_SyI_Serialnumber, SyCC_Rtc "
                                 "FROM Systems_Current_Condition"));
    const int serial = q.Column(u"SyCC_SyI_Serialnumber");
    const int rtc = q.Column(u"SyCC_Rtc");
    while (q.Next()) {
      SystemLook* s = Find(q.Text(serial));
      if (!s) continue;
      const std::optional<Moment> clock = q.DateTime(rtc);
      // The zero date-time is how an unset clock is stored.
      if (clock && clock->isValid() && *clock != MakeMoment(1899, 12, 30)) s->clock = clock;
      s->pulse = qHashMulti(s->pulse, s->clock ? s->clock->toMSecsSinceEpoch() : 0);
    }
  }

  void PointInfos() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, "
                                 "SeI_Sensorname, SeI_Used FROM Sensors_Info"));
    const int serial = q.Column(u"SeI_SyI_Serialnumber");
    const int number = q.Column(u"SeI_Sensornumber");
    const int type = q.Column(u"SeI_Sensortype");
    const int name = q.Column(u"SeI_Sensorname");
    const int used = q.Column(u"SeI_Used");
    while (q.Next()) {
      const QString s = q.Text(serial);
      if (!bySerial.contains(s)) continue;
      points.insert({s, q.Int(number).value_or(0)},
                    {q.Text(name), SensorType(q.Int(type)), q.Int(used) == 1});
    }
  }

  void PointConditions() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT SeCC_SyI_Serialnumber, SeCC_Sensornumber, SeCC_Currvalue, "
                                 "SeCC_Outofbounds, SeCC_Alarmcondition, SeCC_Notpowered "
                                 "FROM Sensors_Current_Condition"));
    const int serial = q.Column(u"SeCC_SyI_Serialnumber");
    const int number = q.Column(u"SeCC_Sensornumber");
    const int value = q.Column(u"SeCC_Currvalue");
    const int out = q.Column(u"SeCC_Outofbounds");
    const int alarm = q.Column(u"SeCC_Alarmcondition");
    const int notPowered = q.Column(u"SeCC_Notpowered");
    while (q.Next()) {
      SystemLook* s = Find(q.Text(serial));
      if (!s) continue;
      const qint32 n = q.Int(number).value_or(0);
      const auto outFlag = q.Int(out);
      const auto alarmFlag = q.Int(alarm);
      const auto notPoweredFlag = q.Int(notPowered);
      s->pulse = qHashMulti(s->pulse, n, q.Double(value).value_or(0), outFlag.value_or(0),
                            alarmFlag.value_or(0));
      const auto info = points.constFind({s->serial, n});
      if (info == points.constEnd() || !info->used) continue;
      // The live grid's colours: blue in alarm, else red when out of limits or not powered.
      if (IsAbove0(alarmFlag))
        ++s->inAlarm;
      else if (notPoweredFlag.value_or(0) != 0 || IsAbove0(outFlag))
        ++s->outOfLimits;
    }
  }

  void PowerInfos() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername, "
                                 "PmI_Used FROM Powermonitoring_Info"));
    const int serial = q.Column(u"PmI_SyI_Serialnumber");
    const int number = q.Column(u"PmI_Powernumber");
    const int name = q.Column(u"PmI_Powername");
    const int used = q.Column(u"PmI_Used");
    while (q.Next()) {
      const QString s = q.Text(serial);
      if (!bySerial.contains(s)) continue;
      const PointKey key{s, q.Int(number).value_or(0)};
      powerNames.insert(key, q.Text(name));
      powersUsed.insert(key, q.Int(used) == 1);
    }
  }

  void PowerConditions() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT PmCC_SyI_Serialnumber, PmCC_Powernumber, PmCC_Powerfault "
                                 "FROM Powermonitoring_Current_Condit"));
    const int serial = q.Column(u"PmCC_SyI_Serialnumber");
    const int number = q.Column(u"PmCC_Powernumber");
    const int fault = q.Column(u"PmCC_Powerfault");
    while (q.Next()) {
      SystemLook* s = Find(q.Text(serial));
      if (!s || !powersUsed.value({s->serial, q.Int(number).value_or(0)})) continue;
      if (IsAbove0(q.Int(fault))) s->powerFailure = true;
    }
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
    for (SystemLook& s : look)
      std::sort(s.faults.begin(), s.faults.end(), [](const LookFault& a, const LookFault& b) {
        return std::pair(a.type, a.info) < std::pair(b.type, b.info);
      });
  }

  QString PointMessageText(const QString& serial, qint32 point, std::optional<qint32> eventType,
                           std::optional<double> value) const {
    // A message whose point is not listed reads as an unnamed analog point.
    const PointInfo info = points.value({serial, point});
    QString text = kPointHeadingNew.toString();
    text += PointLabel(point, info.name);
    text += u": ";
    text += eventType.value_or(0) == 0 ? kWithinLimits : kOutOfLimits;
    if (info.type == DigitalSensorType)
      text += IsInputClosed(value) ? kInputClosed : kInputOpen;
    else
      text += (value ? NumberText(*value) : QString()) + UnitText(info.type);
    return text;
  }

  void PointMessages() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT SeE_SyI_Serialnumber, SeE_Sensornumber, SeE_Eventnumber, "
                                 "SeE_Eventtype, SeE_Recordedvalue FROM Sensors_Events "
                                 "WHERE SeE_Recipients<>0"));
    const int serial = q.Column(u"SeE_SyI_Serialnumber");
    const int point = q.Column(u"SeE_Sensornumber");
    const int number = q.Column(u"SeE_Eventnumber");
    const int type = q.Column(u"SeE_Eventtype");
    const int value = q.Column(u"SeE_Recordedvalue");
    while (q.Next()) {
      SystemLook* s = Find(q.Text(serial));
      if (!s) continue;
      const qint32 p = q.Int(point).value_or(0);
      s->messages.push_back({LookMessage::Source::Point, p, q.Int(number).value_or(0),
                             PointMessageText(s->serial, p, q.Int(type), q.Double(value))});
    }
  }

  QString PowerMessageText(const QString& serial, qint32 condition) const {
    const int k = (condition & kInputCountMask) >> kInputCountShift;
    QString text = kPowerHeading.toString() + u' ';
    if (k == 0) return text += (condition & 1) ? kSupplyLost : kSupplyBack;
    text += kSupplyLineNew;
    text += (condition & 1) ? kPowerCut : kPowerNormal;
    for (int i = 1; i <= k; ++i) {
      const QString name = powerNames.value({serial, i + 1});
      text += QStringLiteral("[%1] %2:")
                  .arg(i)
                  .arg(name.isEmpty() ? kUnnamedZone.mid(1).toString() : name);
      text += ((condition >> i) & 1) ? kPowerCut : kPowerNormal;
    }
    return text.trimmed();
  }

  void PowerMessages() {
    Query q = Run(db, log,
                  QStringLiteral("SELECT PmE_SyI_Serialnumber, PmE_Eventnumber, "
                                 "PmE_Eventpowercondition FROM Powermonitoring_Events "
                                 "WHERE PmE_Recipients<>0"));
    const int serial = q.Column(u"PmE_SyI_Serialnumber");
    const int number = q.Column(u"PmE_Eventnumber");
    const int condition = q.Column(u"PmE_Eventpowercondition");
    while (q.Next())
      if (SystemLook* s = Find(q.Text(serial)))
        s->messages.push_back({LookMessage::Source::Power, 0, q.Int(number).value_or(0),
                               PowerMessageText(s->serial, q.Int(condition).value_or(0))});
  }
};

}  // namespace

NetworkLook ReadNetworkLook(const Database& db, const StatementLog& log) {
  Reader r{db, log, {}, {}, {}, {}, {}};
  r.Systems();
  r.Clocks();
  r.PointInfos();
  r.PointConditions();
  r.PowerInfos();
  r.PowerConditions();
  r.Faults();
  r.PointMessages();
  r.PowerMessages();
  // The messages list's order: the points' messages by point and number, then the power ones.
  for (SystemLook& s : r.look)
    std::stable_sort(s.messages.begin(), s.messages.end(),
                     [](const LookMessage& a, const LookMessage& b) {
                       return std::tuple(a.source, a.point, a.eventNumber) <
                              std::tuple(b.source, b.point, b.eventNumber);
                     });
  return std::move(r.look);
}

QString SystemLookText(const SystemLook& system) {
  return SystemEntryText(system.name, system.locationNumber.value_or(0), system.serial);
}

TextAndColour ConnectionText(const SystemLook& system) {
  switch (system.online.value_or(0)) {
    case 0:
      return {kNotConnectedText.toString(), Colours::kRed};
    case 1:
      return {kConnectedText.toString(), Colours::kGreen};
    default:
      return {kProgrammingText.toString(), Colours::kRed};
  }
}
