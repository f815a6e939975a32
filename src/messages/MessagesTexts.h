#pragma once

#include <QStringView>

// The texts of the messages window and of its two lists, the new messages and the archive. Line
// breaks inside texts are CR LF.
namespace MessagesTexts {

// The window's caption after the application title; the first letter is the Greek capital Mu.
inline constexpr QStringView kWindowCaption = u"Μηνύματα";

// The frame around the list, by the list it shows.
inline constexpr QStringView kNewMessagesFrame = u"Νέα Μηνύματα";
inline constexpr QStringView kArchiveFrame = u"Αρχείο Μηνυμάτων";

// The two buttons and the report's menu entry.
inline constexpr QStringView kNewMessagesButton = u"Νέα μηνύματα";
inline constexpr QStringView kArchiveButton = u"Αρχείο μηνυμάτων";
inline constexpr QStringView kPrintEntry = u"Εκτύπωση μηνυμάτων";
// Saving the list shown into a .csv file, and the headers of the file's columns before the
// reading's number and unit.
inline constexpr QStringView kSaveEntry = u"Αποθήκευση μηνυμάτων";
inline constexpr QStringView kSystemColumnTitle = u"ΣΥΣΤΗΜΑ";
inline constexpr QStringView kGroupColumnTitle = u"ΠΡΟΕΛΕΥΣΗ";
inline constexpr QStringView kWhenColumnTitle = u"ΧΡΟΝΟΣ";
inline constexpr QStringView kMessageColumnTitle = u"ΜΗΝΥΜΑ";

inline constexpr QStringView kLineBreak = u"\r\n";

// The system line: kSystemLineStart + label + " (" + serial + ")".
inline constexpr QStringView kSystemLineStart = u"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ";
// The system label without a name, before "[" + location + "]", in each list.
inline constexpr QStringView kUnnamedSystemNew = u"Ανώνυμο σύστημα ";
inline constexpr QStringView kUnnamedSystemArchive = u"ΣΥΣΤΗΜΑ ";

// The heading of a point's messages, before "[" + number + "]", in each list.
inline constexpr QStringView kPointHeadingNew = u"ΜΗΝΥΜΑΤΑ ΤΗΣ ΖΩΝΗΣ ";
inline constexpr QStringView kPointHeadingArchive = u"ΜΗΝΥΜΑΤΑ ΤΟΥ ΣΗΜΕΙΟΥ ";
// What stands after "[n]" for a point or power input without a name in the new list; the archive
// writes nothing there.
inline constexpr QStringView kUnnamedZone = u" Ανώνυμη ζώνη";

// Every message starts with it, followed by the moment or the time since.
inline constexpr QStringView kMessageStart = u"* ";
inline constexpr QStringView kWithinLimits = u"ΕΝΤΟΣ ΟΡΙΩΝ: ";
inline constexpr QStringView kOutOfLimits = u"ΕΚΤΟΣ ΟΡΙΩΝ: ";
// After the colon above: two spaces in all, so that the input's state stands apart.
inline constexpr QStringView kInputClosed = u" ΚΛΕΙΣΤΗ";
inline constexpr QStringView kInputOpen = u" ΑΝΟΙΧΤΗ";

// The power messages.
inline constexpr QStringView kPowerHeading = u"ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΟ ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ:";
inline constexpr QStringView kSupplyBack = u"Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ";
inline constexpr QStringView kSupplyLost = u"ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ";
// The first line of a message that reports inputs, in each list, before the supply's state.
inline constexpr QStringView kSupplyLineNew = u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:";
inline constexpr QStringView kSupplyLineArchive = u"ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ:";
// The line of input i, before "[" + i + "]", in each list.
inline constexpr QStringView kInputLineNew = u"";
inline constexpr QStringView kInputLineArchive = u"ΤΑΣΗ ΔΙΚΤΥΟΥ ";
// The state words of the supply and of each input.
inline constexpr QStringView kPowerNormal = u"ΚΑΝΟΝΙΚΗ ";
inline constexpr QStringView kPowerCut = u"ΔΙΑΚΟΠΗ ";

// The faults of a system.
inline constexpr QStringView kFaultsHeading = u"ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΗ ΚΑΤΑΣΤΑΣΗ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ:";
inline constexpr QStringView kSensorFault = u"ΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ ";
inline constexpr QStringView kServiceNotice = u"* ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE *";

// The whole text of an empty list, centred.
inline constexpr QStringView kNoNewMessages = u"ΔΕΝ ΥΠΑΡΧΟΥΝ ΝΕΑ ΜΗΝΥΜΑΤΑ";
inline constexpr QStringView kArchiveEmpty = u"ΤΟ ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ ΕΙΝΑΙ ΚΕΝΟ";

// The one line that replaces the list when the database fails while it is read, before the
// engine's number and text.
inline constexpr QStringView kListUnreadable =
    u"Ο κατάλογος των μηνυμάτων δεν μπόρεσε να διαβαστεί από τη βάση δεδομένων. Σφάλμα ";

}  // namespace MessagesTexts
