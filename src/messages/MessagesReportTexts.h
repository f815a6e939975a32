#pragma once

#include <QStringView>

// The texts of the messages report, for each of the two lists.
namespace MessagesReportTexts {

// Said in an exclamation box with an empty title when the list has nothing to print.
inline constexpr QStringView kNothingNewToPrint = u"Δέν υπάρχουν νέα μηνύματα για εκτύπωση";
inline constexpr QStringView kNothingArchivedToPrint =
    u"Δέν υπάρχουν αρχειοθετημένα μηνύματα για εκτύπωση";

// The title bar follows the application title.
inline constexpr QStringView kNewTitle = u" / ΝΕΑ ΜΗΝΥΜΑΤΑ";
inline constexpr QStringView kArchiveTitle = u" / ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ";

// The closing bar. The archive's has always ended its second word with the Latin capital Y.
inline constexpr QStringView kNewEnd = u"ΤΕΛΟΣ ΝΕΩΝ ΜΗΝΥΜΑΤΩΝ";
inline constexpr QStringView kArchiveEnd =
    u"ΤΕΛΟΣ ΑΡΧΕΙΟ"
    u"Y"
    u" ΜΗΝΥΜΑΤΩΝ";

}  // namespace MessagesReportTexts
