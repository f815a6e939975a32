#pragma once

#include <QStringView>

// Texts of the desktop notices, the tray icon and the watch's settings dialog.
namespace WatchTexts {
// The action that opens what a notice is about.
inline constexpr QStringView kOpenAction = u"Άνοιγμα";

// The tray icon's tooltip line for each state of the network.
inline constexpr QStringView kQuietTip = u"Όλα τα συστήματα είναι σε κανονική κατάσταση";
inline constexpr QStringView kAttentionTip = u"Υπάρχουν νέα μηνύματα ή βλάβες";
inline constexpr QStringView kUnreachableTip = u"Δεν υπάρχει σύνδεση με τη βάση δεδομένων";
inline constexpr QStringView kStaleTip = u"Τα στοιχεία του δικτύου δεν ανανεώνονται";
// The tray menu; the main and messages windows keep their navigation captions.
inline constexpr QStringView kOverviewEntry = u"Επισκόπηση δικτύου";

// The menu entry and the dialog of the watch's settings.
inline constexpr QStringView kSettingsEntry = u"Ειδοποιήσεις…";
inline constexpr QStringView kSettingsCaption = u"Ειδοποιήσεις";
inline constexpr QStringView kNoticesFrame = u"Ειδοποιήσεις στην επιφάνεια εργασίας";
inline constexpr QStringView kNewAlarmsChoice = u"Νέα μηνύματα συναγερμού";
inline constexpr QStringView kSystemsUnavailableChoice = u"Συστήματα χωρίς επικοινωνία";
inline constexpr QStringView kNewFaultsChoice = u"Νέες βλάβες";
inline constexpr QStringView kDatabaseLostBackChoice = u"Απώλεια και επαναφορά της βάσης δεδομένων";
inline constexpr QStringView kAlarmSoundChoice = u"Ηχητικό σήμα σε νέους συναγερμούς";
inline constexpr QStringView kStaleMinutesLabel = u"Στοιχεία χωρίς ανανέωση μετά από (λεπτά):";
inline constexpr QStringView kKeepInTrayChoice =
    u"Η εφαρμογή παραμένει στην περιοχή ειδοποιήσεων όταν κλείνει το παράθυρο";
// The settings could not be saved; the system's reason follows.
inline constexpr QStringView kNotSaved = u"Οι ρυθμίσεις των ειδοποιήσεων δεν αποθηκεύτηκαν: ";
}  // namespace WatchTexts
