#pragma once

#include <QString>
#include <optional>
#include <vector>

class Query;

// A monitoring point of a system, as a query over Sensors_Info gives it: each column as read, empty
// when it is NULL, cannot be read as its type or was not selected. What an empty column stands for
// is the reader's business: the live status shows a point without a number as "[] ...", the records
// and the commands take it for point 0. One made by hand is point 0 of type 0.
struct MonitoringPoint {
  QString serial;                         // SeI_SyI_Serialnumber
  std::optional<qint32> pointNumber = 0;  // SeI_Sensornumber
  std::optional<qint32> pointType = 0;    // SeI_Sensortype
  std::optional<double> maxLimit;         // SeI_Maxlimit
  std::optional<double> minLimit;         // SeI_Minlimit
  bool maxLimitUsed = false;              // SeI_Maxlimitused is 1
  bool minLimitUsed = false;              // SeI_Minlimitused is 1
  QString name;                           // SeI_Sensorname; empty when it has none
};

// Whether number `a` is listed before `b`: NULL first, as the client sorts every list.
inline bool NumberBefore(std::optional<qint32> a, std::optional<qint32> b) {
  if (!a || !b) return !a && b;
  return *a < *b;
}

// The point of the current row of a query: the columns above that the query selects, under their
// own names, looked up once.
class MonitoringPointColumns {
 public:
  explicit MonitoringPointColumns(const Query& q);
  MonitoringPoint Read(const Query& q) const;

 private:
  std::optional<int> serial_, number_, type_, maxLimit_, minLimit_, maxUsed_, minUsed_, name_;
};

// Every row of `q`, by point number (`NumberBefore`, equal numbers in the engine's order). Only
// the columns above that the query selects are read, under their own names, so each query picks
// its own columns and conditions.
std::vector<MonitoringPoint> ReadMonitoringPoints(Query& q);

// "[7] ΨΥΓΕΙΟ", or "[7] Ανώνυμη ζώνη" when the name is empty; "[] ΨΥΓΕΙΟ" without a number. The
// label of a point and of a power input alike.
QString PointLabel(std::optional<qint32> number, const QString& name);
inline QString PointEntryText(const MonitoringPoint& point) {
  return PointLabel(point.pointNumber, point.name);
}
