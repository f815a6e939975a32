#include "events/EventSources.h"

#include <QStringBuilder>
#include <array>

#include "data/MonitoringPoint.h"
#include "events/EventDecoder.h"
#include "events/EventTexts.h"

namespace {

// The sources present among the stored events of `serial`, ascending: each query asks for the
// smallest source above the last one found, which the index on (serial, source) answers by one
// look-up, so the list costs one query per present source however many events there are.
std::vector<qint32> StoredSources(const Database& db, const QString& serial) {
  std::vector<qint32> sources;
  const QString sql = QStringLiteral(
      "SELECT MIN(Event_EventSource) AS NextSource FROM Events_1 "
      "WHERE Event_SyI_Serialnumber=? AND Event_EventSource>?");
  qint32 last = 0;
  while (last < EventSource::kBypass) {
    Query q = db.Select(sql, {serial, last});
    const int column = q.Column(u"NextSource");
    if (!q.Next()) break;
    const std::optional<qint32> next = q.Int(column);
    if (!next || *next <= last || *next > EventSource::kBypass) break;
    sources.push_back(*next);
    last = *next;
  }
  return sources;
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
  QString stored;
  {
    Query q = db.Select(
        QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Model, "
                       "SyI_EventsTable_Pagebyteswritt, SyI_EventsTable_Lastpagesn "
                       "FROM Systems_Info WHERE (SyI_EventsTable_Pagebyteswritt>0 OR "
                       "SyI_EventsTable_Lastpagesn>0) AND SyI_Serialnumber=?"),
        {serial});
    const int serialColumn = q.Column(u"SyI_Serialnumber");
    if (!q.Next()) return {};
    // The serial as the table holds it, for every query that follows.
    stored = q.Text(serialColumn);
  }

  const std::vector<qint32> sources = StoredSources(db, stored);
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
