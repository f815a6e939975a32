#pragma once

#include <QString>

#include "data/Database.h"
#include "data/Moment.h"
#include "print/PageModel.h"

// The current status report of system `serial`, read afresh from the database: its identity and
// clock, every point in use with its reading, every power input in use with its condition, the
// phone-notification and relay states and its faults, or why it is not on line; between the
// title bar and the closing bar, on A4 portrait. Runs the report set-up on `page` and ends its
// document. `now` is the workstation's clock, printed when the controller's clock is unknown.
// Every value is bound, never written into the SQL. A DbError leaves with the document
// unfinished, so nothing of it is printed.
void PrintStatusReport(PageModel& page, const Database& db, const QString& serial,
                       const Moment& now);

// The report's orientation, for the printer dialog that comes before it.
inline constexpr Orientation kStatusReportOrientation = Orientation::Portrait;
