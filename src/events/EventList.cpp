#include "events/EventList.h"

#include <algorithm>

#include "data/DateTexts.h"
#include "data/Units.h"
#include "events/EventSources.h"

namespace {

// The events of the power source that are alarms and restorations, by their condition word.
const QString kPowerAlarms = QStringLiteral(
    "((Event_Condition=1) OR (Event_Condition BETWEEN 17 AND 19) OR "
    "(Event_Condition BETWEEN 33 AND 39) OR (Event_Condition BETWEEN 49 AND 63))");
const QString kPowerRestorations = QStringLiteral(
    "((Event_Condition=0) OR (Event_Condition=16) OR (Event_Condition=32) OR "
    "(Event_Condition=64))");

QString Number(qint32 n) {
  return QString::number(n);
}

QString SourceFragment(qint16 code) {
  if (code == kAllPointsCode)
    return QStringLiteral(" AND Event_EventSource BETWEEN 1 AND ") +
           Number(EventSource::kLastPoint);
  if (code > 0) return QStringLiteral(" AND Event_EventSource=") + Number(code);
  return QString();
}

QString TypeFragment(qint16 code, EventTypeFilter filter) {
  if (filter == EventTypeFilter::All || !TypeOptionsApply(code)) return QString();
  const bool alarms = filter == EventTypeFilter::Alarms;
  if (code == EventSource::kPower)
    return QStringLiteral(" AND ") + (alarms ? kPowerAlarms : kPowerRestorations);
  if (code != kAllSourcesCode)
    return alarms ? QStringLiteral(" AND Event_Condition=1")
                  : QStringLiteral(" AND Event_Condition=0");
  const QString points = QStringLiteral("((Event_EventSource BETWEEN 1 AND ") +
                         Number(EventSource::kLastPoint) +
                         (alarms ? QStringLiteral(") AND (Event_Condition=1))")
                                 : QStringLiteral(") AND (Event_Condition=0))"));
  const QString power = QStringLiteral("((Event_EventSource=") + Number(EventSource::kPower) +
                        QStringLiteral(") AND ") + (alarms ? kPowerAlarms : kPowerRestorations) +
                        QStringLiteral(")");
  if (!alarms)
    return QStringLiteral(" AND (") + points + QStringLiteral(" OR ") + power + QStringLiteral(")");
  // Every sensor fault, system fault and delivery counts as an alarm; bypasses do not.
  return QStringLiteral(" AND (") + points + QStringLiteral(" OR ") + power +
         QStringLiteral(" OR (Event_EventSource BETWEEN ") + Number(EventSource::kSensorFaults) +
         QStringLiteral(" AND ") + Number(EventSource::kDelivery) + QStringLiteral("))");
}

void PutDigits(char16_t*& out, int value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = char16_t(u'0' + value % 10);
    value /= 10;
  }
  out += count;
}

// One row as fetched, before it is sorted and described.
struct FetchedEvent {
  std::optional<qint32> sequence;
  std::optional<Moment> at;
  EventRecord record;
};

}  // namespace

QString SystemEventsQuery(qint16 code, EventTypeFilter filter, ListedEvents listed, Dialect dialect,
                          const EventPeriod& period) {
  QString sql = QStringLiteral("SELECT * FROM Events_1 WHERE Event_SyI_Serialnumber=?");
  sql += SourceFragment(code);
  sql += TypeFragment(code, filter);
  if (listed == ListedEvents::NewOnly) sql += QStringLiteral(" AND Event_Ack=0");
  sql += QStringLiteral(" AND Event_Datetime");
  return AppendPeriodClause(sql, dialect, period.start, period.end);
}

QString EventDateText(const Moment& moment) {
  if (!moment.isValid()) return QString();
  const QDate d = moment.date();
  const QTime t = moment.time();
  // Written by hand: formatting a year of moments through printf costs more than reading them.
  if (d.year() < 0 || d.year() > 9999) return ListMomentText(moment);
  char16_t text[18];
  char16_t* out = text;
  PutDigits(out, d.day(), 2);
  *out++ = u'/';
  PutDigits(out, d.month(), 2);
  *out++ = u'/';
  PutDigits(out, d.year(), 4);
  *out++ = u' ';
  *out++ = u'-';
  *out++ = u' ';
  PutDigits(out, t.hour(), 2);
  *out++ = u':';
  PutDigits(out, t.minute(), 2);
  return QString(reinterpret_cast<const QChar*>(text), 18);
}

std::optional<Rgb> HighlightColour(EventHighlight highlight) {
  switch (highlight) {
    case EventHighlight::Alarm:
      return Colours::kDarkRed;
    case EventHighlight::Bypass:
      return Colours::kBlue;
    case EventHighlight::None:
      break;
  }
  return std::nullopt;
}

std::vector<ListedSystem> ListedSystems(const QStringList& serials, int selectorCount,
                                        qint16 systemIndex) {
  std::vector<ListedSystem> systems;
  if (systemIndex >= 0) {
    if (systemIndex < serials.size()) systems.push_back({systemIndex, serials[systemIndex]});
    return systems;
  }
  // Every entry but the last, which is "ΟΛΑ".
  const int count = std::min<int>(selectorCount - 1, int(serials.size()));
  for (int i = 0; i < count; ++i) systems.push_back({static_cast<qint16>(i), serials[i]});
  return systems;
}

EventListChoice MakeEventListChoice(const QStringList& serials, int selectorCount,
                                    qint16 systemIndex, qint16 code, int monthIndex, int yearIndex,
                                    ListedEvents listed, EventTypeFilter filter) {
  EventListChoice choice;
  choice.systems = ListedSystems(serials, selectorCount, systemIndex);
  choice.code = code;
  choice.period = PeriodOf(monthIndex, yearIndex);
  choice.listed = listed;
  choice.filter = filter;
  choice.allSystems = systemIndex < 0 ? AllSystems::Yes : AllSystems::No;
  return choice;
}

void LoadSystemEvents(const Database& db, const ListedSystem& system, const EventListChoice& choice,
                      std::vector<EventListRow>& rows) {
  const bool all = choice.allSystems == AllSystems::Yes;
  const SystemNameTables tables =
      BuildSystemNameTables(db, system.serial, all ? SystemPrefix::Wanted : SystemPrefix::Omitted);

  std::vector<FetchedEvent> fetched;
  {
    Query q = db.Select(SystemEventsQuery(choice.code, choice.filter, choice.listed,
                                          db.GetDialect(), choice.period),
                        {system.serial});
    const int sequence = q.Column(u"Event_SystemEventSN");
    const int at = q.Column(u"Event_Datetime");
    const int source = q.Column(u"Event_EventSource");
    const int condition = q.Column(u"Event_Condition");
    const int value = q.Column(u"Event_Value");
    const int type = q.Column(u"Event_SeI_Sensortype");
    const int info = q.Column(u"Event_Info1");
    while (q.Next()) {
      FetchedEvent& e = fetched.emplace_back();
      e.sequence = q.Int(sequence);
      e.at = q.DateTime(at);
      e.record.source = q.Int(source);
      e.record.condition = q.Int(condition);
      if (const std::optional<float> v = q.Single(value)) e.record.value = double(*v);
      e.record.sensorType = q.Int(type);
      e.record.info1 = q.Text(info);
    }
  }
  // Sorted ascending by sequence number (an absent one first) and walked from the last row back,
  // so that the system's newest events come first.
  std::stable_sort(
      fetched.begin(), fetched.end(),
      [](const FetchedEvent& a, const FetchedEvent& b) { return a.sequence < b.sequence; });

  rows.reserve(rows.size() + fetched.size());
  for (auto it = fetched.rbegin(); it != fetched.rend(); ++it) {
    EventListRow& row = rows.emplace_back();
    row.key = {system.index, it->sequence};
    row.dateText = it->at ? EventDateText(*it->at) : QString();
    EventDescription description = DescribeEvent(it->record, tables);
    row.description = all ? tables.systemPrefix + description.text : std::move(description.text);
    row.highlight = description.highlight;
    if (IsPointEvent(it->record))
      row.reading = EventReading{SensorType(it->record.sensorType), it->record.value};
  }
}

std::vector<EventListRow> BuildEventList(const Database& db, const EventListChoice& choice) {
  std::vector<EventListRow> rows;
  for (const ListedSystem& system : choice.systems) LoadSystemEvents(db, system, choice, rows);
  return rows;
}
