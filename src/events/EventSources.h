#pragma once

#include <QString>
#include <vector>

#include "data/Database.h"

// The source list of the event log (`SensorSelect`) and the choice behind each entry.

// The codes behind the entries: the sources 1 to 25 of Events_1, and two groupings.
inline constexpr qint16 kAllPointsCode = -1;  // every point, 1 to 20
inline constexpr qint16 kAllSourcesCode = 0;

// One entry of the source list: the system it belongs to (its index in the system selector, -1
// when all systems are listed), the source code and the entry's text.
struct SourceChoice {
  qint16 systemIndex = -1;
  qint16 code = kAllSourcesCode;
  QString text;

  friend bool operator==(const SourceChoice&, const SourceChoice&) = default;
};
using SourceChoices = std::vector<SourceChoice>;

// Whether the alarm/restoration options apply to a source code: the points and mains power.
bool TypeOptionsApply(qint16 code);

// The fixed text of a grouping or of sources 21 to 25; empty for a point.
QString FixedSourceText(qint16 code);

// "[7] ΨΥΓΕΙΟ", or "[7] Ανώνυμη ζώνη" when the name is empty or NULL.
QString PointSourceText(qint16 point, const QString& name);

// The list when all systems are listed: the points, the five fixed sources and "ΟΛΑ", without a
// look at the database.
SourceChoices AllSystemsSourceChoices();

// The list of one system, each entry carrying `systemIndex`: the sources that have stored events
// (whatever their date), the points first as one entry, then each source in number order, then
// "ΟΛΑ". Empty when the system has never stored events (both its counters not above 0) or is not
// in Systems_Info. A point with events but without a row in Sensors_Info is unnamed. Values are
// bound; throws DbError.
SourceChoices LoadSourceChoices(const Database& db, const QString& serial, qint16 systemIndex);
