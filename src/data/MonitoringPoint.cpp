#include "data/MonitoringPoint.h"

#include <algorithm>

#include "data/CommonTexts.h"
#include "data/Database.h"

std::vector<MonitoringPoint> ReadMonitoringPoints(Query& q) {
  const auto serial = q.FindColumn(u"SeI_SyI_Serialnumber");
  const auto number = q.FindColumn(u"SeI_Sensornumber");
  const auto type = q.FindColumn(u"SeI_Sensortype");
  const auto maxLimit = q.FindColumn(u"SeI_Maxlimit");
  const auto minLimit = q.FindColumn(u"SeI_Minlimit");
  const auto maxUsed = q.FindColumn(u"SeI_Maxlimitused");
  const auto minUsed = q.FindColumn(u"SeI_Minlimitused");
  const auto name = q.FindColumn(u"SeI_Sensorname");
  auto intOf = [&q](std::optional<int> column) -> std::optional<qint32> {
    return column ? q.Int(*column) : std::nullopt;
  };
  auto doubleOf = [&q](std::optional<int> column) -> std::optional<double> {
    return column ? q.Double(*column) : std::nullopt;
  };
  auto textOf = [&q](std::optional<int> column) { return column ? q.Text(*column) : QString(); };

  std::vector<MonitoringPoint> points;
  while (q.Next()) {
    // A NULL flag leaves its limit unused.
    points.push_back({textOf(serial), intOf(number), intOf(type), doubleOf(maxLimit),
                      doubleOf(minLimit), intOf(maxUsed) == 1, intOf(minUsed) == 1, textOf(name)});
  }
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
    return NumberBefore(a.pointNumber, b.pointNumber);
  });
  return points;
}

QString PointLabel(std::optional<qint32> number, const QString& name) {
  const QString numberText = number ? QString::number(*number) : QString();
  return QStringLiteral("[%1] %2").arg(
      numberText, name.isEmpty() ? CommonTexts::kUnnamedZone.toString() : name);
}
