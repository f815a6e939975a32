#pragma once

#include <QStringView>

// The texts of printing: the preview and the messages of a print that did not come out.

// The button of the printer dialog that shows the report on screen first, and the preview's own
// buttons and caption.
inline constexpr QStringView kPreviewButtonText = u"Προεπισκόπηση";
inline constexpr QStringView kPreviewCaptionText = u"Προεπισκόπηση εκτύπωσης";
inline constexpr QStringView kPreviewPrintText = u"Εκτύπωση";
inline constexpr QStringView kPreviewCloseText = u"Κλείσιμο";
inline constexpr QStringView kPreviewZoomInText = u"Μεγέθυνση";
inline constexpr QStringView kPreviewZoomOutText = u"Σμίκρυνση";

// A print that did not come out: the printer or the file, then the reason on a line of its own.
inline constexpr QStringView kPrinterFailedText = u"Η εκτύπωση στον εκτυπωτή \"%1\" απέτυχε.";
inline constexpr QStringView kFileFailedText = u"Το αρχείο \"%1\" δεν μπόρεσε να γραφτεί.";

// Reasons of our own (the spooler and the file system give theirs).
inline constexpr QStringView kNoPrinterReason = u"Δεν υπάρχει εγκατεστημένος εκτυπωτής.";
inline constexpr QStringView kUnknownPrinterReason =
    u"Ο εκτυπωτής δεν είναι εγκατεστημένος σε αυτόν τον υπολογιστή.";
inline constexpr QStringView kSpoolerMissingReason =
    u"Το πρόγραμμα αποστολής εργασιών (lp) δεν βρέθηκε.";
inline constexpr QStringView kSpoolerSilentReason = u"Ο διαχειριστής εκτυπώσεων δεν απάντησε.";
inline constexpr QStringView kDrawingFailedReason = u"Η σελίδα δεν μπόρεσε να σχεδιαστεί.";
