#pragma once

#include "data/Moment.h"

// The period lists of the records and event log windows: the months 0 to 11, then the whole year;
// the years from 2000, one per index.
inline constexpr int kWholeYearIndex = 12;
inline constexpr int kFirstListYear = 2000;
inline constexpr int kListYearCount = 256;

// From the first second of the period to its last, both included.
struct MonthYearPeriod {
  Moment start;
  Moment end;
};

// The month `monthIndex` + 1 (or the whole year for kWholeYearIndex) of year 2000 + `yearIndex`;
// indexes outside the lists are taken as their nearest entry.
MonthYearPeriod PeriodOf(int monthIndex, int yearIndex);
