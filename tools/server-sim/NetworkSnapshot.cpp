/*
 * Reads five tables, each whole, and joins them in memory into one list of systems with their
 * points and power inputs. The order of the reads matters: systems come first, because the later
 * rows find their owner by serial, and points and power inputs come before their current
 * conditions, which are filled into entries that already exist. Rows without a matching owner or
 * entry are dropped. An entry without a condition row keeps hasCondition false and its default
 * values, so a caller should look at that flag before it uses them.
 */
#include "server-sim/NetworkSnapshot.h"

#include <QHash>
#include <algorithm>

namespace {

// NULL counts as 0 and so gives false.
bool Positive(const Rows& rows, int row, int column) {
  return rows.Int(row, column).value_or(0) > 0;
}

}  // namespace

std::vector<LiveSystem> ReadNetworkSnapshot(const Database& db) {
  std::vector<LiveSystem> systems;
  // Holds positions rather than pointers, because the vector may move its elements as it grows.
  QHash<QString, size_t> bySerial;
  {
    const Rows rows = db.SelectRows(QStringLiteral(
        "SELECT SyI_Serialnumber, SyI_Used, SyI_Online, SyI_EventsTable_Pagebyteswritt, "
        "SyI_EventsTable_Lastpagesn FROM Systems_Info"));
    const int serial = rows.Column(u"SyI_Serialnumber"), used = rows.Column(u"SyI_Used"),
              online = rows.Column(u"SyI_Online"),
              bytes = rows.Column(u"SyI_EventsTable_Pagebyteswritt"),
              page = rows.Column(u"SyI_EventsTable_Lastpagesn");
    for (int r = 0; r < rows.Count(); ++r) {
      LiveSystem s;
      s.serial = rows.Text(r, serial);
      s.used = rows.Int(r, used).value_or(0) == 1;
      // Kept as a number and not a flag: the request side tells 0 (offline) and 1 (online) from
      // other values, which mean that the system is being programmed.
      s.online = rows.Int(r, online).value_or(0);
      // Either counter above 0 is enough.
      s.logsEvents = Positive(rows, r, bytes) || Positive(rows, r, page);
      // The size before push_back is the position the system is about to take: the first one gets
      // 0.
      bySerial.insert(s.serial, systems.size());
      systems.push_back(std::move(s));
    }
  }
  {
    const Rows rows = db.SelectRows(QStringLiteral(
        "SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Used, SeI_Minlimit, "
        "SeI_Maxlimit, SeI_Minlimitused, SeI_Maxlimitused, SeI_RecordsTable_Pagebyteswrit, "
        "SeI_RecordsTable_Lastpagesn FROM Sensors_Info"));
    const int serial = rows.Column(u"SeI_SyI_Serialnumber"),
              number = rows.Column(u"SeI_Sensornumber"), type = rows.Column(u"SeI_Sensortype"),
              used = rows.Column(u"SeI_Used"), min = rows.Column(u"SeI_Minlimit"),
              max = rows.Column(u"SeI_Maxlimit"), minUsed = rows.Column(u"SeI_Minlimitused"),
              maxUsed = rows.Column(u"SeI_Maxlimitused"),
              bytes = rows.Column(u"SeI_RecordsTable_Pagebyteswrit"),
              page = rows.Column(u"SeI_RecordsTable_Lastpagesn");
    for (int r = 0; r < rows.Count(); ++r) {
      const auto owner = bySerial.constFind(rows.Text(r, serial));
      // A point whose system is not in the first read has nowhere to go and is skipped.
      if (owner == bySerial.constEnd()) continue;
      LivePoint p;
      p.number = static_cast<qint16>(rows.Int(r, number).value_or(0));
      p.type = static_cast<qint16>(rows.Int(r, type).value_or(0));
      p.used = rows.Int(r, used).value_or(0) == 1;
      // A limit is taken over only while its own flag is 1, so a stored but switched off limit
      // does not reach the point.
      if (rows.Int(r, minUsed).value_or(0) == 1) p.limits.min = rows.Double(r, min);
      if (rows.Int(r, maxUsed).value_or(0) == 1) p.limits.max = rows.Double(r, max);
      p.logsRecords = Positive(rows, r, bytes) || Positive(rows, r, page);
      systems[*owner].points.push_back(p);
    }
  }
  {
    const Rows rows = db.SelectRows(QStringLiteral(
        "SELECT SeCC_SyI_Serialnumber, SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, "
        "SeCC_Alarmcondition, SeCC_Notpowered FROM Sensors_Current_Condition"));
    const int serial = rows.Column(u"SeCC_SyI_Serialnumber"),
              number = rows.Column(u"SeCC_Sensornumber"), value = rows.Column(u"SeCC_Currvalue"),
              out = rows.Column(u"SeCC_Outofbounds"), alarm = rows.Column(u"SeCC_Alarmcondition"),
              notPowered = rows.Column(u"SeCC_Notpowered");
    for (int r = 0; r < rows.Count(); ++r) {
      const auto owner = bySerial.constFind(rows.Text(r, serial));
      if (owner == bySerial.constEnd()) continue;
      auto& points = systems[*owner].points;
      // A NULL number becomes -1 here but 0 in the point list, so that a condition without a
      // number is not taken for a point that lacks one.
      const auto point = std::find_if(points.begin(), points.end(), [&](const LivePoint& p) {
        return p.number == rows.Int(r, number).value_or(-1);
      });
      if (point == points.end()) continue;
      // Set only here, so it tells a real reading of 0 from a point that has no condition row.
      point->hasCondition = true;
      point->value = rows.Double(r, value).value_or(0);
      point->out = Positive(rows, r, out);
      point->alarm = Positive(rows, r, alarm);
      // Unlike the two flags above, a negative value counts as set here too.
      point->notPowered = rows.Int(r, notPowered).value_or(0) != 0;
    }
  }
  {
    const Rows rows = db.SelectRows(QStringLiteral(
        "SELECT PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Used FROM Powermonitoring_Info"));
    const int serial = rows.Column(u"PmI_SyI_Serialnumber"),
              number = rows.Column(u"PmI_Powernumber"), used = rows.Column(u"PmI_Used");
    for (int r = 0; r < rows.Count(); ++r) {
      const auto owner = bySerial.constFind(rows.Text(r, serial));
      if (owner == bySerial.constEnd()) continue;
      LivePower p;
      p.number = static_cast<qint16>(rows.Int(r, number).value_or(0));
      p.used = rows.Int(r, used).value_or(0) == 1;
      // Inputs that are not used are kept as well, with the flag; ReportedFurtherInputs leaves
      // them out by itself.
      systems[*owner].powers.push_back(p);
    }
  }
  {
    const Rows rows = db.SelectRows(
        QStringLiteral("SELECT PmCC_SyI_Serialnumber, PmCC_Powernumber, PmCC_Powerfault FROM "
                       "Powermonitoring_Current_Condit"));
    const int serial = rows.Column(u"PmCC_SyI_Serialnumber"),
              number = rows.Column(u"PmCC_Powernumber"), fault = rows.Column(u"PmCC_Powerfault");
    for (int r = 0; r < rows.Count(); ++r) {
      const auto owner = bySerial.constFind(rows.Text(r, serial));
      if (owner == bySerial.constEnd()) continue;
      auto& powers = systems[*owner].powers;
      // Matched like the points: a NULL number becomes -1 and does not meet an input stored as 0.
      const auto power = std::find_if(powers.begin(), powers.end(), [&](const LivePower& p) {
        return p.number == rows.Int(r, number).value_or(-1);
      });
      if (power == powers.end()) continue;
      power->hasCondition = true;
      power->interrupted = Positive(rows, r, fault);
    }
  }
  return systems;
}

// The result follows the highest used number, not the count of used inputs, and input 1 is not a
// further one. With inputs 1 and 3 used it is 2, even if input 2 is unused; input 6 would give 5,
// which is cut to 3. Without a used input above 1 it is 0.
int ReportedFurtherInputs(const LiveSystem& system) {
  int k = 0;
  for (const LivePower& p : system.powers)
    if (p.used && p.number > 1) k = std::max(k, p.number - 1);
  return std::min(k, 3);
}
