#pragma once

#include <QStringView>

// Texts of the program's shell: start-up, navigation, the shared dialogs and exit.
namespace ShellTexts {
inline constexpr QStringView kPleaseWait = u"Παρακαλώ περιμένετε";
inline constexpr QStringView kNavigation = u"Πλοήγηση";
inline constexpr QStringView kSystemChoice = u"Επιλογή συστήματος";
inline constexpr QStringView kManagementMenu = u"Διαχείριση";
inline constexpr QStringView kVariousMenu = u"Διάφορα";
inline constexpr QStringView kExitEntry = u"Έξοδος";
inline constexpr QStringView kAboutEntry = u"Πληροφορίες εφαρμογής";
inline constexpr QStringView kParametersEntry = u"Παράμετροι εφαρμογής";
inline constexpr QStringView kAboutFirstLine = u"Έκδοση Λογισμικού:";
// The operator's guide: its menu entry (F1 in every main window) and its window's caption after
// the application title.
inline constexpr QStringView kGuideEntry = u"Οδηγός χρήσης";
// The entries of "Διάφορα" that open the network overview and the watch's settings.
inline constexpr QStringView kOverviewEntry = u"Επισκόπηση δικτύου";
inline constexpr QStringView kWatchSettingsEntry = u"Ειδοποιήσεις…";
inline constexpr QStringView kGuideSubject = u" / Οδηγός χρήσης";

inline constexpr QStringView kCurrentStatus = u"Τρέχουσα κατάσταση";
inline constexpr QStringView kRecordsArchive = u"Αρχείο καταγραφών";
inline constexpr QStringView kEventsArchive = u"Αρχείο συμβάντων";
// The first letter is the Latin capital M.
inline constexpr QStringView kMessages = u"Mηνύματα";

inline constexpr QStringView kExitQuestionStart =
    u"Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή ";
inline constexpr QStringView kExitQuestionEnd = u" ;";

inline constexpr QStringView kWelcome = u"Καλωσορίσατε στην εφαρμογή ";
inline constexpr QStringView kWelcomeSecondLine =
    u"Παρακαλώ πατήστε 'ΟΚ' για να καθορίσετε τις παραμέτρους λειτουργίας της εφαρμογής.";
// The first word begins with the Latin capital H.
inline constexpr QStringView kCannotStartStart = u"H εφαρμογή ";
inline constexpr QStringView kCannotStartEnd =
    u" δεν μπορεί να ξεκινήσει εάν δεν καθοριστούν οι παράμετροι λειτουργίας της.";
inline constexpr QStringView kCannotStartSecondLine =
    u"Πατήστε 'ΟΚ' για καθορισμό ή 'Άκυρο' για να τερματίσετε την εφαρμογή.";
inline constexpr QStringView kChangeOrEnd =
    u"Πατήστε 'Ναι' για να αλλάξετε τις παραμέτρους της εφαρμογής ή 'Όχι' για να τερματίσετε την "
    u"εφαρμογή.";

inline constexpr QStringView kSelectionCaption = u"Εισαγωγή παραμέτρου";

// The system selector: a system without a name, and the entry for all systems.
inline constexpr QStringView kUnnamedSystem = u"Ανώνυμο σύστημα";
inline constexpr QStringView kAllSystems = u"ΟΛΑ";

// A database failure: the first line of its message box (the engine's number and text follow),
// and the line of a window whose periodic read failed (%1 the engine's number, %2 its text).
inline constexpr QStringView kDatabaseFailure = u"Σφάλμα βάσης δεδομένων.";
inline constexpr QStringView kDatabaseNotAnswering =
    u"Η βάση δεδομένων δεν απαντά: η κατάσταση του συστήματος δεν είναι γνωστή. "
    u"Νέα προσπάθεια σε 10 δευτερόλεπτα. (%1: %2)";
// The database password in the keychain: what came of storing it, and why the keychain failed
// (its own text may follow after a colon).
inline constexpr QStringView kPasswordStored =
    u"Ο κωδικός της βάσης δεδομένων αποθηκεύτηκε στην κλειδοθήκη.";
inline constexpr QStringView kPasswordNotStored =
    u"Ο κωδικός της βάσης δεδομένων δεν αποθηκεύτηκε στην κλειδοθήκη: ";
inline constexpr QStringView kNoPasswordGiven = u"Δεν δόθηκε κωδικός στην τυπική είσοδο.";
inline constexpr QStringView kKeychainNoAnswer = u"η κλειδοθήκη δεν απάντησε";
inline constexpr QStringView kKeychainUnavailable = u"δεν υπάρχει διαθέσιμη κλειδοθήκη";
inline constexpr QStringView kKeychainAccessDenied = u"η κλειδοθήκη δεν επέτρεψε την πρόσβαση";
inline constexpr QStringView kKeychainRefused = u"η κλειδοθήκη απέρριψε το αίτημα";
// The status bar's notes: where a finished export or print went (%1 the full path), and the
// number of rows a list shows (%1 with the locale's digit grouping).
// Shown while a list is written into the file the operator chose.
inline constexpr QStringView kSavingFile = u"Αποθήκευση αρχείου…";
inline constexpr QStringView kFileWrittenNote = u"Το αρχείο αποθηκεύτηκε: %1";
inline constexpr QStringView kRowCount = u"%1 εγγραφές";
inline constexpr QStringView kOneRow = u"%1 εγγραφή";
}  // namespace ShellTexts
