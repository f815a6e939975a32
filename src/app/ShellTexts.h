#pragma once

#include <QStringView>

// Texts of the program's shell: start-up, navigation, the shared dialogs and exit.
namespace ShellTexts {
inline constexpr QStringView PleaseWait = u"Παρακαλώ περιμένετε";
inline constexpr QStringView Navigation = u"Πλοήγηση";
inline constexpr QStringView SystemChoice = u"Επιλογή συστήματος";
inline constexpr QStringView ManagementMenu = u"Διαχείριση";
inline constexpr QStringView VariousMenu = u"Διάφορα";
inline constexpr QStringView ExitEntry = u"Έξοδος";
inline constexpr QStringView AboutEntry = u"Πληροφορίες εφαρμογής";
inline constexpr QStringView ParametersEntry = u"Παράμετροι εφαρμογής";
inline constexpr QStringView AboutFirstLine = u"Έκδοση Λογισμικού:";

inline constexpr QStringView CurrentStatus = u"Τρέχουσα κατάσταση";
inline constexpr QStringView RecordsArchive = u"Αρχείο καταγραφών";
inline constexpr QStringView EventsArchive = u"Αρχείο συμβάντων";
// The first letter is the Latin capital M.
inline constexpr QStringView Messages = u"Mηνύματα";

inline constexpr QStringView ExitQuestionStart = u"Είστε βέβαιοι ότι θέλετε να τερματίσετε την εφαρμογή ";
inline constexpr QStringView ExitQuestionEnd = u" ;";

inline constexpr QStringView Welcome = u"Καλωσορίσατε στην εφαρμογή ";
inline constexpr QStringView WelcomeSecondLine =
    u"Παρακαλώ πατήστε 'ΟΚ' για να καθορίσετε τις παραμέτρους λειτουργίας της εφαρμογής.";
// The first word begins with the Latin capital H.
inline constexpr QStringView CannotStartStart = u"H εφαρμογή ";
inline constexpr QStringView CannotStartEnd =
    u" δεν μπορεί να ξεκινήσει εάν δεν καθοριστούν οι παράμετροι λειτουργίας της.";
inline constexpr QStringView CannotStartSecondLine =
    u"Πατήστε 'ΟΚ' για καθορισμό ή 'Άκυρο' για να τερματίσετε την εφαρμογή.";
inline constexpr QStringView ChangeOrEnd =
    u"Πατήστε 'Ναι' για να αλλάξετε τις παραμέτρους της εφαρμογής ή 'Όχι' για να τερματίσετε την εφαρμογή.";

inline constexpr QStringView SelectionCaption = u"Εισαγωγή παραμέτρου";
}  // namespace ShellTexts
