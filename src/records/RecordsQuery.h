#pragma once

#include <QString>
#include <vector>

#include "data/Database.h"
#include "data/MonthYearPeriod.h"
#include "records/RecordsState.h"

// The points offered by the records window, parallel to its point list: element k (k >= 1)
// describes entry k - 1; element 0 is a placeholder that is never read.
using PointChoiceList = std::vector<PointChoice>;

// The points of a system that have logged records, by point number, after the placeholder.
PointChoiceList LoadPointChoices(const Database& db, const QString& serial);

// "[" number "] " and the point's name, or "Ανώνυμη ζώνη" when it has none.
QString PointEntryText(const PointChoice& point);

// The moments a month (index 0 to 11) or the whole year (index 12) of year 2000 + yearIndex
// covers, both included: from the first second to the last (`PeriodOf`).
using RecordsPeriod = MonthYearPeriod;

// The records of a point in a period, newest first: sorted by their sequence number and walked
// from the highest down, element 0 the newest, as the grid lists them. A NULL value is NaN and a
// NULL moment invalid, so that nothing made up is ever shown.
std::vector<RecordSample> ReadRecords(const Database& db, const PointChoice& point,
                                      const RecordsPeriod& period);
