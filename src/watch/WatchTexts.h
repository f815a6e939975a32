#pragma once

#include <QStringView>

// The texts of the network watch: the overview window and the desktop notices.
namespace WatchTexts {

inline constexpr QStringView kOverviewCaption = u"Επισκόπηση δικτύου";
// The entry of the menu "Διάφορα" that opens the overview.
inline constexpr QStringView kOverviewMenuEntry = u"Επισκόπηση δικτύου";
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

}  // namespace WatchTexts
