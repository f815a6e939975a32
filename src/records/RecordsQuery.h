#pragma once

#include <QString>
#include <vector>

#include "data/Database.h"
#include "data/MonitoringPoint.h"
#include "data/MonthYearPeriod.h"
#include "records/RecordsState.h"

// The points offered by the records window, parallel to its point list: element k (k >= 1)
// describes entry k - 1; element 0 is a placeholder that is never read.
// A point's list entry is `PointEntryText`.
using PointChoiceList = std::vector<MonitoringPoint>;

// The points of a system that have logged records, by point number, after the placeholder. Each
// has a number, the records' own: one that is NULL is 0, one too wide for the records is cut to
// the nearest they hold.
PointChoiceList LoadPointChoices(const Database& db, const QString& serial);

// The moments a month (index 0 to 11) or the whole year (index 12) of year 2000 + yearIndex
// covers, both included: from the first second to the last (`PeriodOf`).
using RecordsPeriod = MonthYearPeriod;

// The records of a point in a period, newest first: sorted by their sequence number and walked
// from the highest down, element 0 the newest, as the grid lists them. A NULL value is NaN and a
// NULL moment invalid, so that nothing made up is ever shown.
std::vector<RecordSample> ReadRecords(const Database& db, const MonitoringPoint& point,
                                      const RecordsPeriod& period);
