#pragma once

#include <QStringView>

// The texts of the main window's status: its header, its command buttons and its two grids.
// Line breaks inside texts are CR LF.

// Label6, by the system's connection state.
inline constexpr QStringView kNotConnectedText = u"ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ";
inline constexpr QStringView kConnectedText = u"ΣΕ ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ";
inline constexpr QStringView kProgrammingText = u"ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ";
// While the database does not answer, nothing is known of the connection either.
inline constexpr QStringView kStateUnknownText = u"ΚΑΤΑΣΤΑΣΗ ΣΥΝΔΕΣΗΣ ΑΓΝΩΣΤΗ";

// Systemstatus. The "ΟΚ" of the all-clear is written in Greek letters.
inline constexpr QStringView kFaultsText =
    u"ΥΠΑΡΧΟΥΝ ΠΡΟΒΛΗΜΑΤΑ ΣΤΟ ΣΥΣΤΗΜΑ\r\nΔΕΙΤΕ ΝΕΑ ΜΗΝΥΜΑΤΑ ΓΙΑ ΛΕΠΤΟΜΕΡΕΙΕΣ";
inline constexpr QStringView kSystemOkText = u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ ΟΚ";

// Command4, by the phone-notification mode.
inline constexpr QStringView kNotificationOffText = u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ";
inline constexpr QStringView kNotificationOnText = u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ";
inline constexpr QStringView kNotificationAutoText = u"ΑΥΤΟΜΑΤΗ";

// Command5, by the state of relay B.
inline constexpr QStringView kRelayOnText = u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ";
inline constexpr QStringView kRelayOffText = u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ";

// Fixed captions of the main window.
inline constexpr QStringView kSystemInfoFrameText = u"Πληροφορίες Συστήματος";
// Command7.
inline constexpr QStringView kBypassCaptionText = u"ΑΛΛΑΓΗ ΚΑΤΑΣΤΑΣΗΣ";
inline constexpr QStringView kNotificationFrameText = u"Τηλεφωνική Ειδοποίηση";
inline constexpr QStringView kRelayFrameText = u"Διακόπτης";
inline constexpr QStringView kBypassFrameText = u"Παράκαμψη σημείου";
inline constexpr QStringView kReadingsFrameText = u"Ενδείξεις";

// Header captions of MSFlexGrid1. The spaces set the column widths: column 0 is by far the
// widest.
inline constexpr QStringView kPointHeaderText =
    u"                                                           ΣΗΜΕΙΟ";
inline constexpr QStringView kReadingHeaderText = u"  ΕΝΔΕΙΞΗ";
inline constexpr QStringView kMinLimitHeaderText = u"ΕΛΑΧ. ΟΡΙΟ";
inline constexpr QStringView kMaxLimitHeaderText = u"ΜΕΓ. ΟΡΙΟ";

// Header captions of MSFlexGrid2.
inline constexpr QStringView kPowerHeaderText =
    u"                                                            ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ               ";
inline constexpr QStringView kPowerStateHeaderText = u" ΚΑΤΑΣΤΑΣΗ";

// Grid cells.
// The reading of a point whose input is not powered.
inline constexpr QStringView kNotPoweredText = u"ΕΚΤΟΣ Λ.";
// Power input 1, the system's own supply, whatever its name.
inline constexpr QStringView kSystemSupplyText = u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ";
inline constexpr QStringView kPowerCutText = u"ΔΙΑΚΟΠΗ";
// In Latin letters, unlike the all-clear of Systemstatus.
inline constexpr QStringView kPowerOkText = u"OK";
