#pragma once

#include <QStringView>

// The texts of the current status report and of its menu entry. Line breaks inside texts are
// CR LF.

// The entry of "Διαχείριση" in the main window.
inline constexpr QStringView kPrintCurrentEntryText = u"Εκτύπωση τρέχουσας κατάστασης";

// The title bar follows the application title; the closing bar ends the report.
inline constexpr QStringView kStatusReportTitleText = u" / ΑΝΑΦΟΡΑ ΤΡΕΧΟΥΣΑΣ ΚΑΤΑΣΤΑΣΗΣ ΣΥΣΤΗΜΑΤΟΣ";
inline constexpr QStringView kReportEndText = u"ΤΕΛΟΣ ΑΝΑΦΟΡΑΣ";

// The header: the system, its serial and its clock.
inline constexpr QStringView kSystemInfoText = u"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ";
inline constexpr QStringView kUnnamedSystemText = u"Ανώνυμο σύστημα [";

// A point or power input without a name, with the four spaces before its reading; power input 1.
inline constexpr QStringView kUnnamedZoneReportText = u"Ανώνυμη ζώνη    ";
inline constexpr QStringView kSystemSupplyReportText = u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ    ";
inline constexpr QStringView kNameGapText = u"    ";

// Readings and conditions.
inline constexpr QStringView kOutOfServiceText = u"ΕΚΤΟΣ ΛΕΙΤΟΥΡΓΕΙΑΣ";
inline constexpr QStringView kOutOfBoundsMark = u" !";
inline constexpr QStringView kPowerCutReportText = u"ΔΙΑΚΟΠΗ";
inline constexpr QStringView kPowerNormalText = u"ΚΑΝΟΝΙΚΗ";

// Phone notification by SyCC_Alarmcondition, relay B by SyCC_RelayBcondition.
inline constexpr QStringView kPhoneOffText = u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ";
inline constexpr QStringView kPhoneOnText = u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ";
inline constexpr QStringView kPhoneAutoOffText =
    u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΥΤΟΜΑΤΗ (ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ)";
inline constexpr QStringView kPhoneAutoOnText = u"ΤΗΛΕΦΩΝΙΚΗ ΕΙΔΟΠΟΙΗΣΗ ΑΥΤΟΜΑΤΗ (ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ)";
inline constexpr QStringView kRelayOnReportText = u"ΔΙΑΚΟΠΤΗΣ ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ";
inline constexpr QStringView kRelayOffReportText = u"ΔΙΑΚΟΠΤΗΣ ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ";

// The system's state and its faults.
inline constexpr QStringView kSystemStateText = u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ:";
// In Latin letters.
inline constexpr QStringView kNoFaultsText = u"OK";
inline constexpr QStringView kPointFaultText = u"ΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ ";
inline constexpr QStringView kCallServiceText = u"* ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE *";
inline constexpr QStringView kFaultCode10Text = u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 10";
inline constexpr QStringView kFaultCode20Text = u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 20";
inline constexpr QStringView kFaultCode30Text = u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 30";
inline constexpr QStringView kLowBatteryText = u"ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ";
inline constexpr QStringView kClockNotSetText = u"ΗΜΕΡΟΜΗΝΙΑ ΚΑΙ ΩΡΑ ΔΕΝ ΕΧΟΥΝ ΡΥΘΜΙΣΤΕΙ";
inline constexpr QStringView kFaultCode40Text = u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 40";
inline constexpr QStringView kFaultCode60Text = u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 60";
inline constexpr QStringView kFaultCode70Text = u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 70";
inline constexpr QStringView kFaultCode50Text = u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 50";

// A system that is not on line. The report has always written "ΘΙΑΘΕΣΙΜΗ" here, unlike the main
// window's "ΔΙΑΘΕΣΙΜΗ".
inline constexpr QStringView kProgrammingReportText = u"ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ";
inline constexpr QStringView kNotOnLineReportText = u"ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΘΙΑΘΕΣΙΜΗ";
