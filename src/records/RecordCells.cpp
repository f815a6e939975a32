/*
 * Turns stored readings and point settings into what the grid and the export show: texts, number
 * and unit fields, row colours and limit captions. Types and limits are first brought to the form
 * the records use, a byte and a float, so that a reading and its point compare on equal terms. An
 * absent value travels as NaN and an absent type as 255 until a text or colour is made.
 */
#include "records/RecordCells.h"

#include <cmath>
#include <limits>

#include "data/Units.h"

namespace {

// Moves the caller's pointer on by two characters; `value` must not be negative, and digits above
// the tens are dropped.
void PutTwo(char16_t*& out, int value) {
  *out++ = char16_t(u'0' + (value / 10) % 10);
  *out++ = char16_t(u'0' + value % 10);
}

}  // namespace

std::uint8_t RecordType(std::optional<qint32> code) {
  constexpr auto kUnknownType = std::numeric_limits<std::uint8_t>::max();
  // A type of 300 gives 255; a bare cast would wrap it to 44, which could pass for another type.
  if (!code || *code < 0 || *code > kUnknownType) return kUnknownType;
  return static_cast<std::uint8_t>(*code);
}

// The float nearest 0.1 lies slightly above the double 0.1, so against an unnarrowed limit a
// reading equal to it would count as above.
float RecordLimit(std::optional<double> limit) {
  return limit ? static_cast<float>(*limit) : std::numeric_limits<float>::quiet_NaN();
}

QString RecordDateText(const Moment& moment) {
  if (!moment.isValid()) return QString();
  const QDate d = moment.date();
  const QTime t = moment.time();
  if (d.year() < 0 || d.year() > 9999) return moment.toString(QStringLiteral("dd/MM/yyyy - HH:mm"));
  // Written by hand: this runs for every cell drawn and every row exported.
  QString text(18, Qt::Uninitialized);
  // The text starts uninitialized, so the writes below must fill exactly 18 characters: 10 of
  // date, 3 of separator, 5 of time.
  auto* out = reinterpret_cast<char16_t*>(text.data());
  PutTwo(out, d.day());
  *out++ = u'/';
  PutTwo(out, d.month());
  *out++ = u'/';
  // 2024 is written as 20 and 24, and 987 as 09 and 87, keeping four digits.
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

ReadingFields RecordReadingFields(const RecordSample& sample) {
  // The same absent value as the reading's text: NaN is a NULL column.
  return ReadingFieldsOf(qint16(sample.sampleType), std::isnan(sample.value)
                                                        ? std::nullopt
                                                        : std::optional<double>(sample.value));
}

std::optional<Rgb> RecordColour(const RecordSample& sample, const MonitoringPoint& point) {
  const std::uint8_t pointType = RecordType(point.pointType);
  if (sample.sampleType != pointType || pointType == DigitalSensorType) return std::nullopt;
  // A missing number (NULL is NaN here) or an infinity shows as an empty text: it colours nothing,
  // whether it is the reading or a limit.
  if (!std::isfinite(sample.value)) return std::nullopt;
  const float maxLimit = RecordLimit(point.maxLimit);
  const float minLimit = RecordLimit(point.minLimit);
  // Strict comparisons leave a reading equal to a limit uncoloured. The upper limit is tested
  // first, so it wins when a reading is beyond both.
  if (point.maxLimitUsed && std::isfinite(maxLimit) && sample.value > maxLimit)
    return Colours::kDarkRed;
  if (point.minLimitUsed && std::isfinite(minLimit) && sample.value < minLimit)
    return Colours::kBlue;
  return std::nullopt;
}

PointLimits LimitsOf(const MonitoringPoint& point) {
  PointLimits limits;
  const std::uint8_t pointType = RecordType(point.pointType);
  if (pointType == DigitalSensorType) return limits;
  const qint16 type = qint16(pointType);
  auto value = [](float v) -> std::optional<double> {
    if (std::isnan(v)) return std::nullopt;
    return double(v);
  };
  if (point.maxLimitUsed) {
    const float maxLimit = RecordLimit(point.maxLimit);
    limits.maxLimitText = NumberText(maxLimit);
    limits.maxCaption = LimitText(type, true, value(maxLimit));
  }
  if (point.minLimitUsed) {
    const float minLimit = RecordLimit(point.minLimit);
    limits.minLimitText = NumberText(minLimit);
    limits.minCaption = LimitText(type, true, value(minLimit));
  }
  return limits;
}
