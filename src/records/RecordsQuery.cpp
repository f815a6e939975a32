#include "records/RecordsQuery.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "data/BulkQuery.h"
#include "records/RecordCells.h"

PointChoiceList LoadPointChoices(const Database& db, const QString& serial) {
  Query q =
      db.Select(QStringLiteral(
                    "SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Maxlimit, "
                    "SeI_Minlimit, SeI_Maxlimitused, SeI_Minlimitused, SeI_Sensorname, "
                    "SeI_RecordsTable_Pagebyteswrit, SeI_RecordsTable_Lastpagesn FROM Sensors_Info "
                    "WHERE (SeI_RecordsTable_Pagebyteswrit>0 OR SeI_RecordsTable_Lastpagesn>0) "
                    "AND SeI_SyI_Serialnumber=?"),
                {serial});
  // Starts with the placeholder at element 0, so the first point read lands at element 1.
  PointChoiceList choices(1);
  for (MonitoringPoint& point : ReadMonitoringPoints(q)) {
    point.pointNumber =
        std::clamp<qint32>(point.pointNumber.value_or(0), std::numeric_limits<qint16>::min(),
                           std::numeric_limits<qint16>::max());
    choices.push_back(std::move(point));
  }
  return choices;
}

std::vector<RecordSample> ReadRecords(const Database& db, const MonitoringPoint& point,
                                      const RecordsPeriod& period) {
  // The statement stops right after the column name, and AppendPeriodClause completes the
  // condition. Only the serial and the point number are bound, in the order of their question
  // marks.
  const QString sql = AppendPeriodClause(
      QStringLiteral("SELECT Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_Datetime, Rec_Value, "
                     "Rec_Sensortype, Rec_SensRecSN FROM Records WHERE Rec_SyI_Serialnumber=? AND "
                     "Rec_SeI_Sensornumber=? AND Rec_Datetime"),
      db.GetDialect(), period.start, period.end);
  BulkQuery q(db, sql, {point.serial, point.pointNumber.value_or(0)});
  const int momentColumn = q.Column(u"Rec_Datetime");
  const int valueColumn = q.Column(u"Rec_Value");
  const int typeColumn = q.Column(u"Rec_Sensortype");
  const int sequenceColumn = q.Column(u"Rec_SensRecSN");

  std::vector<RecordSample> read;
  // Runs parallel to `read`: entry i is the sequence number of record i.
  std::vector<qint64> sequence;
  while (q.Next()) {
    read.push_back({q.Single(valueColumn).value_or(std::numeric_limits<float>::quiet_NaN()),
                    q.DateTime(momentColumn).value_or(Moment()), RecordType(q.Int(typeColumn))});
    // A NULL sequence number sorts first, as the client sorts every list.
    const auto sn = q.Int(sequenceColumn);
    sequence.push_back(sn ? qint64(*sn) : std::numeric_limits<qint64>::min());
  }

  // Equal neighbours still count as sorted, and an empty result passes too.
  if (std::is_sorted(sequence.begin(), sequence.end())) {
    // The engines hand the rows over in key order: turned round in place, no sort.
    std::reverse(read.begin(), read.end());
    return read;
  }
  std::vector<RecordSample> newestFirst;
  newestFirst.reserve(read.size());
  std::vector<std::size_t> order(read.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indexes, not records. Sequence numbers 7, 5, 7 give the order 1, 0, 2, and walking it
  // backwards yields records 2, 0, 1: among equal numbers the one read last comes first, just as
  // the in-place reversal above leaves them.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sequence[a] < sequence[b]; });
  for (auto it = order.rbegin(); it != order.rend(); ++it) newestFirst.push_back(read[*it]);
  return newestFirst;
}
