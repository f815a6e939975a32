#pragma once

#include <QStringView>

#include "status/StatusTexts.h"

// The texts of the three remote commands and of the request they send: titles, prompts, list
// entries and messages. Line breaks inside texts are CR LF.
namespace CommandTexts {

// The title of every dialog and message of a command.
inline constexpr QStringView kNotificationTitle = u"Αλλαγή κατάστασης τηλεφωνικης ειδοποίησης";
inline constexpr QStringView kRelayTitle = u"Αλλαγή κατάστασης διακόπτη";
inline constexpr QStringView kBypassTitle = u"Αλλαγή κατάστασης παράκαμψης σημείου";

// The operator code.
inline constexpr QStringView kSecurityCodePrompt = u"Παρακαλώ εισάγετε τον κωδικό ασφαλείας";
// Asked of the older controllers, which take a delay with the phone-notification mode.
inline constexpr QStringView kEntryCodePrompt = u"Παρακαλώ εισάγετε τον κωδικό εισόδου";
inline constexpr QStringView kCodeNotDigits = u"Ο κωδικός πρέπει να αποτελείται μόνο απο αριθμούς";
inline constexpr QStringView kCodeWrongLength =
    u"Ο κωδικός πρέπει να έχει μήκος απο 4 εώς 8 νούμερα";

// The phone-notification mode; its entries are the captions of Command4.
inline constexpr QStringView kModeChoiceCaption = u"Επιλογή κατάστασης τηλεφωνικής ειδοποίησης";
inline constexpr QStringView kModeChoicePrompt = u"Παρακαλώ επιλέξτε";
inline constexpr QStringView kModeOffEntry = kNotificationOffText;
inline constexpr QStringView kModeOnEntry = kNotificationOnText;
inline constexpr QStringView kModeAutomaticEntry = kNotificationAutoText;

// The notification delay of the older controllers, in hours.
inline constexpr QStringView kDelayPrompt =
    u"Παρακαλώ εισάγετε την καθυστέρηση τηλεφωνικής ειδοποίησης σε ΩΡΕΣ";
inline constexpr QStringView kDelayInitialText = u"1";
inline constexpr QStringView kDelayNotDigits = u"ΛΑΘΟΣ ΕΠΙΛΟΓΗ";
inline constexpr QStringView kDelayOutOfRange =
    u"Η καθυστέρηση τηλεφωνικής ειδοποίησης πρέπει να είναι μεταξύ 0 και 24 ΩΡΕΣ";

// The point bypass.
inline constexpr QStringView kNoPointsInUse =
    u"Δεν υπάρχουν ενεργοποιημένα σημεία προς παρακολούθηση στο σύστημα !";
inline constexpr QStringView kPointChoicePrompt = u"Παρακαλώ επιλέξτε σημείο και κατάσταση";
inline constexpr QStringView kPointActiveEntry = u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΟ";
inline constexpr QStringView kPointBypassedEntry = u"ΠΑΡΑΚΑΜΨΗ";

// The server's replies. 3 and 4 read as the connection texts of Label6.
inline constexpr QStringView kWrongCodeReply = u"ΛΑΘΟΣ ΚΩΔΙΚΟΣ";
inline constexpr QStringView kUnreachableReply = kNotConnectedText;
inline constexpr QStringView kProgrammingReply = kProgrammingText;
inline constexpr QStringView kNotAvailableReply =
    u"Η συγκεκριμένη λειτουργία δέν είναι διαθέσιμη στο σύστημα";

// No completion within the waiting time.
inline constexpr QStringView kTimeOutFirstLine = u"Η εκτέλεση της εντολής είναι αδύνατη.";
inline constexpr QStringView kTimeOutSecondLine =
    u"Βεβαιωθείτε ότι η εφαρμογή SENTARIX Server βρίσκεται σε λειτουργία και είναι συνδεδεμένη";

// A database failure while a command runs. The engine's number and text follow on lines of their
// own.
inline constexpr QStringView kOutcomeUnknown =
    u"Σφάλμα βάσης δεδομένων κατά την εκτέλεση της εντολής: δεν είναι γνωστό αν η εντολή "
    u"εκτελέστηκε.\r\nΕλέγξτε την κατάσταση του συστήματος πριν δώσετε ξανά την εντολή.";
// Added when the unanswered request may still be in the table, for the server to carry out.
inline constexpr QStringView kRequestMayStillRun =
    u"Το αίτημα της εντολής δεν διαγράφηκε από τη βάση δεδομένων: η εφαρμογή SENTARIX Server "
    u"μπορεί να το εκτελέσει αργότερα.";
// After a reply, when its row could not be deleted.
inline constexpr QStringView kRequestNotDeleted =
    u"Σφάλμα βάσης δεδομένων: το αίτημα της εντολής δεν διαγράφηκε από τη βάση δεδομένων.";

// The selected system is no longer in the database.
inline constexpr QStringView kSystemMissing =
    u"Το επιλεγμένο σύστημα δεν βρέθηκε στη βάση δεδομένων.";

}  // namespace CommandTexts
