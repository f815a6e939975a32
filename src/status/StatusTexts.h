#pragma once

#include <QStringView>

// The texts of the main window's status: its header, its command buttons and its two grids.
// Line breaks inside texts are CR LF.

// Label6, by the system's connection state.
inline constexpr QStringView NotConnectedText = u"ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ";
inline constexpr QStringView ConnectedText = u"ΣΕ ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ";
inline constexpr QStringView ProgrammingText = u"ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ";

// Systemstatus. The "ΟΚ" of the all-clear is written in Greek letters.
inline constexpr QStringView FaultsText =
    u"ΥΠΑΡΧΟΥΝ ΠΡΟΒΛΗΜΑΤΑ ΣΤΟ ΣΥΣΤΗΜΑ\r\nΔΕΙΤΕ ΝΕΑ ΜΗΝΥΜΑΤΑ ΓΙΑ ΛΕΠΤΟΜΕΡΕΙΕΣ";
inline constexpr QStringView SystemOkText = u"ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ ΟΚ";

// Command4, by the phone-notification mode.
inline constexpr QStringView NotificationOffText = u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ";
inline constexpr QStringView NotificationOnText = u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ";
inline constexpr QStringView NotificationAutoText = u"ΑΥΤΟΜΑΤΗ";

// Command5, by the state of relay B.
inline constexpr QStringView RelayOnText = u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ";
inline constexpr QStringView RelayOffText = u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ";

// Fixed captions of the main window.
// Command7.
inline constexpr QStringView BypassCaptionText = u"ΑΛΛΑΓΗ ΚΑΤΑΣΤΑΣΗΣ";
inline constexpr QStringView NotificationFrameText = u"Τηλεφωνική Ειδοποίηση";
inline constexpr QStringView RelayFrameText = u"Διακόπτης";
inline constexpr QStringView BypassFrameText = u"Παράκαμψη σημείου";
inline constexpr QStringView ReadingsFrameText = u"Ενδείξεις";

// Header captions of MSFlexGrid1. The spaces set the column widths: column 0 is by far the
// widest.
inline constexpr QStringView PointHeaderText =
    u"                                                           ΣΗΜΕΙΟ";
inline constexpr QStringView ReadingHeaderText = u"  ΕΝΔΕΙΞΗ";
inline constexpr QStringView MinLimitHeaderText = u"ΕΛΑΧ. ΟΡΙΟ";
inline constexpr QStringView MaxLimitHeaderText = u"ΜΕΓ. ΟΡΙΟ";

// Header captions of MSFlexGrid2.
inline constexpr QStringView PowerHeaderText =
    u"                                                            ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ               ";
inline constexpr QStringView PowerStateHeaderText = u" ΚΑΤΑΣΤΑΣΗ";

// Grid cells.
// A point or power input without a name.
inline constexpr QStringView UnnamedZoneText = u"Ανώνυμη ζώνη";
// The reading of a point whose input is not powered.
inline constexpr QStringView NotPoweredText = u"ΕΚΤΟΣ Λ.";
// Power input 1, the system's own supply, whatever its name.
inline constexpr QStringView SystemSupplyText = u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ";
inline constexpr QStringView PowerCutText = u"ΔΙΑΚΟΠΗ";
// In Latin letters, unlike the all-clear of Systemstatus.
inline constexpr QStringView PowerOkText = u"OK";
