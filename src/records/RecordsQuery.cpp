#include "records/RecordsQuery.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "records/RecordsTexts.h"

namespace {

// A type column that is NULL or wider than a byte: no known unit, analog, never coloured.
constexpr std::uint8_t kUnknownType = std::numeric_limits<std::uint8_t>::max();

std::uint8_t TypeOf(std::optional<qint32> code) {
  if (!code || *code < 0 || *code > std::numeric_limits<std::uint8_t>::max()) return kUnknownType;
  return static_cast<std::uint8_t>(*code);
}

float LimitOf(std::optional<float> value) {
  return value.value_or(std::numeric_limits<float>::quiet_NaN());
}

}  // namespace

PointChoiceList LoadPointChoices(const Database& db, const QString& serial) {
  Query q =
      db.Select(QStringLiteral(
                    "SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Maxlimit, "
                    "SeI_Minlimit, SeI_Maxlimitused, SeI_Minlimitused, SeI_Sensorname, "
                    "SeI_RecordsTable_Pagebyteswrit, SeI_RecordsTable_Lastpagesn FROM Sensors_Info "
                    "WHERE (SeI_RecordsTable_Pagebyteswrit>0 OR SeI_RecordsTable_Lastpagesn>0) "
                    "AND SeI_SyI_Serialnumber=?"),
                {serial});
  const int serialColumn = q.Column(u"SeI_SyI_Serialnumber");
  const int numberColumn = q.Column(u"SeI_Sensornumber");
  const int typeColumn = q.Column(u"SeI_Sensortype");
  const int maxColumn = q.Column(u"SeI_Maxlimit");
  const int minColumn = q.Column(u"SeI_Minlimit");
  const int maxUsedColumn = q.Column(u"SeI_Maxlimitused");
  const int minUsedColumn = q.Column(u"SeI_Minlimitused");
  const int nameColumn = q.Column(u"SeI_Sensorname");
  struct Read {
    std::optional<qint32> number;
    PointChoice choice;
  };
  std::vector<Read> rows;
  while (q.Next()) {
    Read r;
    r.number = q.Int(numberColumn);
    PointChoice& c = r.choice;
    c.serial = q.Text(serialColumn);
    c.pointNumber = static_cast<qint16>(std::clamp<qint32>(r.number.value_or(0),
                                                           std::numeric_limits<qint16>::min(),
                                                           std::numeric_limits<qint16>::max()));
    c.pointType = TypeOf(q.Int(typeColumn));
    c.maxLimit = LimitOf(q.Single(maxColumn));
    c.minLimit = LimitOf(q.Single(minColumn));
    c.maxLimitUsed = q.Int(maxUsedColumn) == 1;
    c.minLimitUsed = q.Int(minUsedColumn) == 1;
    c.name = q.Text(nameColumn);
    rows.push_back(std::move(r));
  }
  // By point number, NULL first, equal numbers in the engine's order.
  std::stable_sort(rows.begin(), rows.end(), [](const Read& a, const Read& b) {
    if (!a.number || !b.number) return !a.number && b.number;
    return *a.number < *b.number;
  });
  PointChoiceList choices(1);
  choices.reserve(rows.size() + 1);
  for (Read& r : rows) choices.push_back(std::move(r.choice));
  return choices;
}

QString PointEntryText(const PointChoice& point) {
  return u'[' + QString::number(point.pointNumber) + QStringLiteral("] ") +
         (point.name.isEmpty() ? RecordsTexts::kUnnamedZone.toString() : point.name);
}

std::vector<RecordSample> ReadRecords(const Database& db, const PointChoice& point,
                                      const RecordsPeriod& period) {
  const QString sql = AppendPeriodClause(
      QStringLiteral("SELECT Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_Datetime, Rec_Value, "
                     "Rec_Sensortype, Rec_SensRecSN FROM Records WHERE Rec_SyI_Serialnumber=? AND "
                     "Rec_SeI_Sensornumber=? AND Rec_Datetime"),
      db.GetDialect(), period.start, period.end);
  Query q = db.Select(sql, {point.serial, int(point.pointNumber)});
  const int momentColumn = q.Column(u"Rec_Datetime");
  const int valueColumn = q.Column(u"Rec_Value");
  const int typeColumn = q.Column(u"Rec_Sensortype");
  const int sequenceColumn = q.Column(u"Rec_SensRecSN");

  std::vector<RecordSample> read;
  std::vector<qint64> sequence;
  while (q.Next()) {
    read.push_back({q.Single(valueColumn).value_or(std::numeric_limits<float>::quiet_NaN()),
                    q.DateTime(momentColumn).value_or(Moment()), TypeOf(q.Int(typeColumn))});
    // A NULL sequence number sorts first, as the client sorts every list.
    const auto sn = q.Int(sequenceColumn);
    sequence.push_back(sn ? qint64(*sn) : std::numeric_limits<qint64>::min());
  }

  if (std::is_sorted(sequence.begin(), sequence.end())) {
    // The engines hand the rows over in key order: turned round in place, no sort.
    std::reverse(read.begin(), read.end());
    return read;
  }
  std::vector<RecordSample> newestFirst;
  newestFirst.reserve(read.size());
  std::vector<std::size_t> order(read.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sequence[a] < sequence[b]; });
  for (auto it = order.rbegin(); it != order.rend(); ++it) newestFirst.push_back(read[*it]);
  return newestFirst;
}
