#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "data/Colours.h"
#include "data/CsvFile.h"
#include "records/RecordsState.h"

// What the records grid and the export show of a record: texts made when a cell is drawn or
// written, never kept per row.

// The type of a record or point as the records compare them: a type column that is NULL or does
// not fit a byte is 255 (no unit, analog, never coloured).
std::uint8_t RecordType(std::optional<qint32> code);

// A limit as the records compare it, with the precision the readings are stored in: NaN when it
// is absent (no limit text, nothing coloured by it).
float RecordLimit(std::optional<double> limit);

// "dd/MM/yyyy - HH:mm" (24-hour clock); "" for an absent moment.
QString RecordDateText(const Moment& moment);

// The reading: "ΚΛΕΙΣΤΗ"/"ΑΝΟΙΧΤΗ" for a digital record, otherwise the number and the unit of
// the record's own type; "" for an absent value.
QString RecordReadingText(const RecordSample& sample);

// The number and the unit of the reading, apart, as the CSV file writes them.
ReadingFields RecordReadingFields(const RecordSample& sample);

// The text colour of a record's row: dark red above the point's upper limit, blue below its lower
// one, only when the record has the point's own type and the point is analog; none otherwise.
std::optional<Rgb> RecordColour(const RecordSample& sample, const MonitoringPoint& point);

// The point's limits as the window shows and publishes them.
struct PointLimits {
  QString maxLimitText;  // "####0.0" without unit, "" when not in force or digital
  QString minLimitText;
  QString maxCaption;  // the same with the unit, for the label RecsMaxbound
  QString minCaption;
};
PointLimits LimitsOf(const MonitoringPoint& point);
