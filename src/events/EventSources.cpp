#include "events/EventSources.h"

#include <QStringBuilder>
#include <array>
#include <optional>

#include "data/MonitoringPoint.h"
#include "events/EventDecoder.h"
#include "events/EventTexts.h"

namespace {

// The system's row, when it has ever stored events, with one column per source telling whether
// any stored event has it: one statement however many sources there are. Each column is a look-up
// of one key of the index on (serial, source), so the cost does not grow with the events either.
// The subqueries take the serial as the table holds it.
QString StoredSourcesQuery() {
  QString sql = QStringLiteral(
      "SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Model, "
      "SyI_EventsTable_Pagebyteswritt, SyI_EventsTable_Lastpagesn");
  for (qint32 n = 1; n <= EventSource::kBypass; ++n)
    sql += QStringLiteral(
               ", (SELECT MIN(Event_EventSource) FROM Events_1 WHERE "
               "Event_SyI_Serialnumber=SyI_Serialnumber AND Event_EventSource=%1) AS Source%1")
               .arg(n);
  sql += QStringLiteral(
      " FROM Systems_Info WHERE (SyI_EventsTable_Pagebyteswritt>0 OR "
      "SyI_EventsTable_Lastpagesn>0) AND SyI_Serialnumber=?");
  return sql;
}

struct StoredSources {
  QString serial;               // as Systems_Info holds it
  std::vector<qint32> sources;  // ascending
};

// Empty when the system has never stored events or is not listed.
std::optional<StoredSources> ReadStoredSources(const Database& db, const QString& serial) {
  static const QString sql = StoredSourcesQuery();
  Query q = db.Select(sql, {serial});
  const int serialColumn = q.Column(u"SyI_Serialnumber");
  std::array<int, EventSource::kBypass> sourceColumns{};
  for (qint32 n = 1; n <= EventSource::kBypass; ++n)
    sourceColumns[static_cast<size_t>(n - 1)] = q.Column(QStringLiteral("Source%1").arg(n));
  if (!q.Next()) return std::nullopt;
  StoredSources stored{q.Text(serialColumn), {}};
  for (qint32 n = 1; n <= EventSource::kBypass; ++n)
    if (q.Int(sourceColumns[static_cast<size_t>(n - 1)]) == n) stored.sources.push_back(n);
  return stored;
}

}  // namespace

bool TypeOptionsApply(qint16 code) {
  return code >= kAllPointsCode && code <= EventSource::kPower;
}

QString FixedSourceText(qint16 code) {
  using namespace EventTexts;
  switch (code) {
    case kAllPointsCode:
      return kAllPointsEntry.toString();
    case kAllSourcesCode:
      return kAllSourcesEntry.toString();
    case EventSource::kPower:
      return kPowerEntry.toString();
    case EventSource::kSensorFaults:
      return kSensorFaultsEntry.toString();
    case EventSource::kSystemFaults:
      return kSystemFaultsEntry.toString();
    case EventSource::kDelivery:
      return kDeliveryEntry.toString();
    case EventSource::kBypass:
      return kBypassEntry.toString();
    default:
      return QString();
  }
}

QString PointSourceText(qint16 point, const QString& name) {
  return PointLabel(point, name);
}

SourceChoices AllSystemsSourceChoices() {
  SourceChoices choices;
  for (qint16 code :
       {kAllPointsCode, qint16(EventSource::kPower), qint16(EventSource::kSensorFaults),
        qint16(EventSource::kSystemFaults), qint16(EventSource::kDelivery),
        qint16(EventSource::kBypass), kAllSourcesCode})
    choices.push_back({-1, code, FixedSourceText(code)});
  return choices;
}

SourceChoices LoadSourceChoices(const Database& db, const QString& serial, qint16 systemIndex) {
  const std::optional<StoredSources> found = ReadStoredSources(db, serial);
  if (!found) return {};
  // The serial as the table holds it, for every query that follows.
  const QString& stored = found->serial;
  const std::vector<qint32>& sources = found->sources;
  std::array<QString, kPointPlaces> names;
  std::array<bool, kPointPlaces> named{};
  bool anyPoint = false;
  for (qint32 s : sources) anyPoint = anyPoint || s <= EventSource::kLastPoint;
  if (anyPoint) {
    Query q = db.Select(QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, "
                                       "SeI_Sensorname FROM Sensors_Info "
                                       "WHERE SeI_SyI_Serialnumber=?"),
                        {stored});
    const int numberColumn = q.Column(u"SeI_Sensornumber");
    const int nameColumn = q.Column(u"SeI_Sensorname");
    while (q.Next()) {
      const std::optional<qint32> number = q.Int(numberColumn);
      if (!number || *number < 1 || *number > kPointPlaces) continue;
      const auto place = static_cast<size_t>(*number - 1);
      // The first row of a point is its name, as a look-up of that one point would read it.
      if (named[place]) continue;
      named[place] = true;
      names[place] = q.Text(nameColumn);
    }
  }

  SourceChoices choices;
  if (anyPoint) choices.push_back({systemIndex, kAllPointsCode, FixedSourceText(kAllPointsCode)});
  for (qint32 s : sources) {
    const auto code = static_cast<qint16>(s);
    const QString text = s <= EventSource::kLastPoint
                             ? PointSourceText(code, names[static_cast<size_t>(s - 1)])
                             : FixedSourceText(code);
    choices.push_back({systemIndex, code, text});
  }
  choices.push_back({systemIndex, kAllSourcesCode, FixedSourceText(kAllSourcesCode)});
  return choices;
}
