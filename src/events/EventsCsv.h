#pragma once

#include <QStringList>

#include "events/EventList.h"

// The event list as a saved file's lines: what the grid shows (the date and the description),
// and a point's reading once more as its number and unit, for a spreadsheet to add and chart.

QStringList EventsCsvHeader();
QStringList EventsCsvFields(const EventListRow& row);
