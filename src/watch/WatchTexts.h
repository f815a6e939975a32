#pragma once

#include <QStringView>

#include "app/ShellTexts.h"

// The texts of the network watch: the overview window, the desktop notices, the tray icon and
// the notices' settings dialog.
namespace WatchTexts {

inline constexpr QStringView kOverviewCaption = u"Επισκόπηση δικτύου";
// The entry of the menu "Διάφορα" that opens the overview.
inline constexpr QStringView kOverviewMenuEntry = ShellTexts::kOverviewEntry;
inline constexpr QStringView kOtherMenu = u"Διάφορα";
inline constexpr QStringView kFilterPlaceholder =
    u"Φίλτρο: όνομα, αριθμός θέσης ή σειριακός αριθμός";

// Overview column headers.
inline constexpr QStringView kLocationHeader = u"Θέση";
inline constexpr QStringView kNameHeader = u"Σύστημα";
inline constexpr QStringView kSerialHeader = u"Σειριακός αριθμός";
inline constexpr QStringView kConnectionHeader = u"Σύνδεση";
inline constexpr QStringView kClockHeader = u"Ρολόι συστήματος";
inline constexpr QStringView kOutOfLimitsHeader = u"Εκτός ορίων";
inline constexpr QStringView kInAlarmHeader = u"Σε συναγερμό";
inline constexpr QStringView kFaultsHeader = u"Βλάβες";
inline constexpr QStringView kMessagesHeader = u"Νέα μηνύματα";
inline constexpr QStringView kPowerHeader = u"Τροφοδοσία";
inline constexpr QStringView kPowerFailedText = u"ΔΙΑΚΟΠΗ";
inline constexpr QStringView kPowerOkText = u"OK";

// Data that stopped changing: %1 is the number of minutes.
inline constexpr QStringView kStaleText = u"ΤΕΛΕΥΤΑΙΑ ΕΝΗΜΕΡΩΣΗ ΠΡΙΝ %1 ΛΕΠΤΑ";

// Notices. %1 names the system as its selector entry does.
inline constexpr QStringView kNewMessageSummary = u"Νέο μήνυμα: %1";
inline constexpr QStringView kOfflineSummary = u"Χωρίς σύνδεση: %1";
inline constexpr QStringView kNewFaultSummary = u"Νέα βλάβη: %1";
inline constexpr QStringView kDatabaseLostSummary = u"Η βάση δεδομένων δεν απαντά";
inline constexpr QStringView kDatabaseLostBody =
    u"Η κατάσταση των συστημάτων δεν είναι γνωστή μέχρι να απαντήσει ξανά.";
inline constexpr QStringView kDatabaseBackSummary = u"Η βάση δεδομένων απαντά ξανά";
inline constexpr QStringView kDatabaseBackBody = u"Η παρακολούθηση του δικτύου συνεχίζεται.";
// Many notices of one tick, folded: %1 notices, %2 systems.
inline constexpr QStringView kManySummary = u"%1 νέα μηνύματα σε %2 συστήματα";
// What the network holds when the program starts: %1 messages, %2 systems.
inline constexpr QStringView kStartSummary = u"Εκκρεμούν %1 μηνύματα σε %2 συστήματα";
// The breakdown under a folded notice: messages, faults, systems without connection.
inline constexpr QStringView kBreakdownBody =
    u"Νέα μηνύματα: %1, βλάβες: %2, συστήματα χωρίς σύνδεση: %3";

// The action that opens what a notice is about.
inline constexpr QStringView kOpenAction = u"Άνοιγμα";

// The tray icon's tooltip line for each state of the network.
inline constexpr QStringView kQuietTip = u"Όλα τα συστήματα είναι σε κανονική κατάσταση";
inline constexpr QStringView kAttentionTip = u"Υπάρχουν νέα μηνύματα ή βλάβες";
inline constexpr QStringView kUnreachableTip = u"Δεν υπάρχει σύνδεση με τη βάση δεδομένων";
inline constexpr QStringView kStaleTip = u"Τα στοιχεία του δικτύου δεν ανανεώνονται";

// The menu entry and the dialog of the watch's settings.
inline constexpr QStringView kSettingsEntry = ShellTexts::kWatchSettingsEntry;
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
