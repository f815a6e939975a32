#pragma once

#include <QStringView>
#include <array>

// Texts more than one subsystem shows, each in the same words.
namespace CommonTexts {

// A point or a power input without a name.
inline constexpr QStringView kUnnamedZone = u"Ανώνυμη ζώνη";

// The month list of the records and the event log, January first, then the whole year (the
// index `MonthYearPeriod` takes). "Μαρτιος" carries no accent, as it has always read.
inline constexpr std::array<QStringView, 13> kMonthEntries = {
    u"Ιανουάριος", u"Φεβρουάριος", u"Μαρτιος",   u"Απρίλιος",    u"Μάιος",
    u"Ιούνιος",    u"Ιούλιος",     u"Αύγουστος", u"Σεπτέμβριος", u"Οκτώβριος",
    u"Νοέμβριος",  u"Δεκέμβριος",  u"ΟΛΟΙ",
};

// The save dialog's filter of the lists saved as .csv.
inline constexpr QStringView kCsvFilter = u"CSV (*.csv)";
// The headers of a reading's number and unit, where a saved list splits them out of its text.
inline constexpr QStringView kNumberColumnTitle = u"ΤΙΜΗ";
inline constexpr QStringView kUnitColumnTitle = u"ΜΟΝΑΔΑ";

}  // namespace CommonTexts
