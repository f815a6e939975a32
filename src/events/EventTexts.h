#pragma once

#include <QStringView>
#include <array>

#include "data/CommonTexts.h"

// The texts of the event log: the window's captions and entries, and the pieces of the sentences
// that describe an event. A leading or trailing space is part of the text.
namespace EventTexts {

// --- the window ---
inline constexpr QStringView kEventsFrame = u"Συμβάντα";
inline constexpr QStringView kNewEventsOption = u"Νέα συμβάντα";
inline constexpr QStringView kAllEventsOption = u"Όλα";
inline constexpr QStringView kMarkAsReadCaption = u"Μαρκάρισμα ως διαβασμένα";
inline constexpr QStringView kMarkAsNewCaption = u"Μαρκάρισμα ως νέα";
inline constexpr QStringView kPeriodFrame = u"Επιλογή χρονικής περιόδου";
inline constexpr QStringView kMonthFrame = u"Μήνας";
inline constexpr QStringView kYearFrame = u"Έτος";
inline constexpr QStringView kSourceFrame = u"Επιλογή προέλευσης";
inline constexpr QStringView kAlarmOption = u"Συναγερμός";
inline constexpr QStringView kRestorationOption = u"Αποκατάσταση";
inline constexpr QStringView kAllTypesOption = u"Όλα";
inline constexpr QStringView kPrintEntry = u"Εκτύπωση αρχείου συμβάντων";
// Saving the list into a .csv file, and the file name its dialog offers.
inline constexpr QStringView kSaveEntry = u"Αποθήκευση αρχείου συμβάντων";
inline constexpr QStringView kSaveDefaultName = u"Αρχείο συμβάντων";

using CommonTexts::kMonthEntries;

// The grid's headers: the spaces set the column widths (the description is by far the widest).
inline constexpr QStringView kDateHeader = u"                  ΗΜΕΡΟΜΗΝΙΑ";
inline constexpr QStringView kDescriptionHeader =
    u"                                                                                "
    u"                                                                                "
    u"                ΠΕΡΙΓΡΑΦΗ";

// Told when a marking run met a database error and was undone; the engine's number and text
// follow.
inline constexpr QStringView kNothingMarked =
    u"Σφάλμα βάσης δεδομένων. Κανένα συμβάν δεν μαρκαρίστηκε.";

// --- the source list ---
inline constexpr QStringView kAllPointsEntry = u"Ζώνες παρακολούθησης";
inline constexpr QStringView kPowerEntry = u"Δίκτυο ρεύματος";
inline constexpr QStringView kSensorFaultsEntry = u"Βλάβες αισθητηρίων";
inline constexpr QStringView kSystemFaultsEntry = u"Βλάβες συστήματος";
inline constexpr QStringView kDeliveryEntry = u"Παράδοση μηνυμάτων";
inline constexpr QStringView kBypassEntry = u"Παράκαμψη ζώνης";
inline constexpr QStringView kAllSourcesEntry = u"ΟΛΑ";

// --- the sentences ---
inline constexpr QStringView kPointReading = u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ ";
inline constexpr QStringView kUnnamedPoint = u" (Ανώνυμη ζώνη)";
inline constexpr QStringView kUnnamedBypassPoint = u" (Ανώνυμη ζώνη) ";
inline constexpr QStringView kOutOfLimits = u" ΕΚΤΟΣ ΟΡΙΩΝ: ";
inline constexpr QStringView kWithinLimits = u" ΕΝΤΟΣ ΟΡΙΩΝ: ";
inline constexpr QStringView kInputClosed = u"ΕΙΣΟΔΟΣ ΚΛΕΙΣΤΗ";
inline constexpr QStringView kInputOpen = u"ΕΙΣΟΔΟΣ ΑΝΟΙΧΤΗ";

inline constexpr QStringView kSupplyFailed = u"ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ";
inline constexpr QStringView kSupplyReturned = u"Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ";
inline constexpr QStringView kPowerReport = u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:";
inline constexpr QStringView kPowerSeparator = u"  /  ";
inline constexpr QStringView kOpenBracket = u"[";
inline constexpr QStringView kCloseBracket = u"] ";
inline constexpr QStringView kNameEnd = u":";
inline constexpr QStringView kUnnamedInput = u"Ανώνυμη ζώνη:";
inline constexpr QStringView kInputNormal = u"ΚΑΝΟΝΙΚΗ";
inline constexpr QStringView kInputInterrupted = u"ΔΙΑΚΟΠΗ";

inline constexpr QStringView kSensorFault = u"ΒΛΑΒΗ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ ΤΟΥ ΣΗΜΕΙΟΥ ";
inline constexpr QStringView kSensorFaults = u"ΒΛΑΒΗ ΣΤΑ ΑΙΣΘΗΤΗΡΙΑ ΤΩΝ ΣΗΜΕΙΩΝ: ";
inline constexpr QStringView kSystemFault = u"ΒΛΑΒΗ ΣΥΣΤΗΜΑΤΟΣ: ";
inline constexpr QStringView kSystemFaults = u"ΒΛΑΒΕΣ ΣΥΣΤΗΜΑΤΟΣ: ";
inline constexpr QStringView kListSeparator = u", ";

// The system-fault codes 0 to 8; the numbers in the texts do not follow the codes in order.
inline constexpr std::array<QStringView, 9> kSystemFaultCodes = {
    u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 10",           u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 20",
    u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 30",           u"ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ",
    u"ΗΜΕΡΟΜΗΝΙΑ ΚΑΙ ΩΡΑ ΔΕΝ ΕΧΟΥΝ ΡΥΘΜΙΣΤΕΙ", u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 40",
    u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 60",           u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 70",
    u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 50",
};

inline constexpr QStringView kIncomingCallDelivery =
    u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΙΣΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ";
inline constexpr QStringView kOutgoingCallDelivery =
    u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΞΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ ΣΤΟΝ ";
// Directly after the recipient's number: the Greek ordinal ending.
inline constexpr QStringView kRecipientOrdinal = u"ο ΠΑΡΑΛΗΠΤΗ";
inline constexpr QStringView kDeliveryCancelled =
    u". Ο ΠΑΡΑΛΗΠΤΗΣ ΑΚΥΡΩΣΕ ΤΗΝ ΠΑΡΑΔΟΣΗ ΤΩΝ ΜΗΝΥΜΑΤΩΝ ΣΤΟΥΣ ΥΠΟΛΟΙΠΟΥΣ ΠΑΡΑΛΗΠΤΕΣ";

inline constexpr QStringView kBypassStart = u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ ";
inline constexpr QStringView kNameOpen = u" (";
inline constexpr QStringView kBypassNameClose = u") ";
inline constexpr QStringView kNameClose = u")";
inline constexpr QStringView kBypassFor = u"ΓΙΑ ";
inline constexpr QStringView kBypassHoursVia = u" ΩΡΕΣ, ΜΕΣΩ ";
inline constexpr QStringView kByIncomingCall = u"ΕΙΣΕΡΧΟΜΕΝΗΣ ΤΗΛΕΦΩΝΙΚΗΣ ΚΛΗΣΗΣ";
inline constexpr QStringView kByControlUnit = u"ΤΗΣ ΚΕΝΤΡΙΚΗΣ ΜΟΝΑΔΑΣ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ";
inline constexpr QStringView kByApplication = u"ΤΗΣ ΕΦΑΡΜΟΓΗΣ SENTARIX ZOZODOV";

inline constexpr QStringView kUnnamedSystem = u"Ανώνυμο σύστημα [";
inline constexpr QStringView kLocationOpen = u" [";
inline constexpr QStringView kLocationClose = u"]";
inline constexpr QStringView kPrefixEnd = u") -> ";

// Stands for a number that an event's detail text should hold and does not (an empty piece, or
// one that is not a decimal integer).
inline constexpr QStringView kUnreadableNumber = u"?";

}  // namespace EventTexts
