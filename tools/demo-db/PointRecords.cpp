/*
 * Plans and writes the simulated readings of one point. PlanRecords fixes how many records there
 * are and when the last falls; WritePointRecords then walks forward from the first, adds a daily
 * wave and hands each value to a RecordsWriter.
 */
#include "demo-db/PointRecords.h"

#include <cmath>
#include <numbers>

#include "common/MomentSteps.h"
#include "common/ValueModel.h"
#include "data/Units.h"
#include "demo-db/RecordsWriter.h"

namespace {

constexpr qint16 kCelsius = 0, kHumidity = 1, kFahrenheit = 8, kKelvin = 9, kLux = 15;

// Temperatures, humidity and light follow the day: highest in the afternoon.
double DayCycle(qint16 type, const Moment& at, double swing) {
  if (type != kCelsius && type != kHumidity && type != kFahrenheit && type != kKelvin &&
      type != kLux)
    return 0;
  // Subtracting 0.375 of a day puts the zero of the wave at 09:00, so it peaks at 15:00. With a
  // swing of 2 a temperature gains 1.2 then, while humidity loses 1.
  const double dayPart = (at.time().msecsSinceStartOfDay() / 86400000.0) - 0.375;
  const double wave = std::sin(2 * std::numbers::pi * dayPart);
  return (type == kHumidity ? -0.5 : 0.6) * swing * wave;
}

double Fahrenheit(double celsius) {
  return RoundReading(celsius * 1.8 + 32);
}

}  // namespace

RecordPlan PlanRecords(const DemoPoint& point, const Moment& end, int recordsDays) {
  RecordPlan plan;
  if (point.recordMinutes <= 0 || recordsDays <= 0) return plan;
  plan.minutes = point.recordMinutes;
  const int days = point.recordDays ? std::min(*point.recordDays, recordsDays) : recordsDays;
  // Ninety days at 10 minutes give 12960 records.
  plan.count = static_cast<qint64>(days) * 24 * 60 / plan.minutes;
  plan.last = FloorToMinutes(end, plan.minutes);
  return plan;
}

std::optional<double> WritePointRecords(const Database& db, const QString& serial,
                                        const DemoPoint& point, const RecordPlan& plan,
                                        DemoRandom& random,
                                        const std::function<void(qint64)>& written) {
  if (plan.count == 0) return std::nullopt;
  const Limits limits = LimitsOf(point);
  const ReadingWalk walk(point.type, limits, 6 * 3600);
  const double stepSeconds = 60.0 * plan.minutes;
  // Steps back count - 1 intervals, so the final record falls exactly on plan.last.
  const qint64 firstSeconds = plan.last.toSecsSinceEpoch() - (plan.count - 1) * 60LL * plan.minutes;
  // The point took its samples as another type until half way.
  const qint64 typeChange = point.earlierType ? plan.count / 2 : 0;

  std::optional<RecordsWriter> writer;
  qint16 writerType = -1;
  double value = walk.Home();
  double recorded = value;
  qint64 pending = 0;
  for (qint64 i = 0; i < plan.count; ++i) {
    const Moment at = Moment::fromSecsSinceEpoch(firstSeconds + i * 60LL * plan.minutes, Qt::UTC);
    // The walk keeps its own value without the wave, which would otherwise add up from step to
    // step.
    value = walk.Step(value, stepSeconds, random);
    recorded = point.type == DigitalSensorType
                   ? value
                   : RoundReading(value + DayCycle(point.type, at, walk.Swing()));
    const qint16 type = i < typeChange ? *point.earlierType : point.type;
    // A writer's statement is fixed to one type. The old writer must finish first, since
    // destroying it writes nothing.
    if (type != writerType) {
      if (writer) writer->Finish();
      writer.emplace(db, serial, point.number, type, plan.minutes);
      writerType = type;
    }
    // Only the written value is converted; the returned one stays in the point's present type.
    writer->Add(static_cast<qint32>(i + 1), at,
                type == kFahrenheit && point.type == kCelsius ? Fahrenheit(recorded) : recorded);
    if (++pending == 20000) {
      written(pending);
      pending = 0;
    }
  }
  writer->Finish();
  written(pending);
  return recorded;
}
