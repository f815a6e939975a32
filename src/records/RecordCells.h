#pragma once

#include <QString>
#include <optional>

#include "data/Colours.h"
#include "records/RecordsState.h"

// What the records grid and the export show of a record: texts made when a cell is drawn or
// written, never kept per row.

// "dd/MM/yyyy - HH:mm" (24-hour clock); "" for an absent moment.
QString RecordDateText(const Moment& moment);

// The reading: "ΚΛΕΙΣΤΗ"/"ΑΝΟΙΧΤΗ" for a digital record, otherwise the number and the unit of
// the record's own type; "" for an absent value.
QString RecordReadingText(const RecordSample& sample);

// The text colour of a record's row: dark red above the point's upper limit, blue below its lower
// one, only when the record has the point's own type and the point is analog; none otherwise.
std::optional<Rgb> RecordColour(const RecordSample& sample, const PointChoice& point);

// The point's limits as the window shows and publishes them.
struct PointLimits {
  QString maxLimitText;  // "####0.0" without unit, "" when not in force or digital
  QString minLimitText;
  QString maxCaption;  // the same with the unit, for the label RecsMaxbound
  QString minCaption;
};
PointLimits LimitsOf(const PointChoice& point);
