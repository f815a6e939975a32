#include "records/RecordCells.h"

#include <cmath>

#include "data/Units.h"

namespace {

void PutTwo(char16_t*& out, int value) {
  *out++ = char16_t(u'0' + (value / 10) % 10);
  *out++ = char16_t(u'0' + value % 10);
}

}  // namespace

QString RecordDateText(const Moment& moment) {
  if (!moment.isValid()) return QString();
  const QDate d = moment.date();
  const QTime t = moment.time();
  if (d.year() < 0 || d.year() > 9999) return moment.toString(QStringLiteral("dd/MM/yyyy - HH:mm"));
  // Written by hand: this runs for every cell drawn and every row exported.
  QString text(18, Qt::Uninitialized);
  auto* out = reinterpret_cast<char16_t*>(text.data());
  PutTwo(out, d.day());
  *out++ = u'/';
  PutTwo(out, d.month());
  *out++ = u'/';
  PutTwo(out, d.year() / 100);
  PutTwo(out, d.year() % 100);
  *out++ = u' ';
  *out++ = u'-';
  *out++ = u' ';
  PutTwo(out, t.hour());
  *out++ = u':';
  PutTwo(out, t.minute());
  return text;
}

QString RecordReadingText(const RecordSample& sample) {
  if (std::isnan(sample.value)) return QString();
  return ReadingText(qint16(sample.sampleType), double(sample.value));
}

std::optional<Rgb> RecordColour(const RecordSample& sample, const PointChoice& point) {
  if (sample.sampleType != point.pointType || point.pointType == DigitalSensorType)
    return std::nullopt;
  // A missing number (NULL is NaN here) or an infinity shows as an empty text: it colours nothing,
  // whether it is the reading or a limit.
  if (!std::isfinite(sample.value)) return std::nullopt;
  if (point.maxLimitUsed && std::isfinite(point.maxLimit) && sample.value > point.maxLimit)
    return Colours::kDarkRed;
  if (point.minLimitUsed && std::isfinite(point.minLimit) && sample.value < point.minLimit)
    return Colours::kBlue;
  return std::nullopt;
}

PointLimits LimitsOf(const PointChoice& point) {
  PointLimits limits;
  if (point.pointType == DigitalSensorType) return limits;
  const qint16 type = qint16(point.pointType);
  auto value = [](float v) -> std::optional<double> {
    if (std::isnan(v)) return std::nullopt;
    return double(v);
  };
  if (point.maxLimitUsed) {
    limits.maxLimitText = NumberText(point.maxLimit);
    limits.maxCaption = LimitText(type, true, value(point.maxLimit));
  }
  if (point.minLimitUsed) {
    limits.minLimitText = NumberText(point.minLimit);
    limits.minCaption = LimitText(type, true, value(point.minLimit));
  }
  return limits;
}
