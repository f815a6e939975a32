#pragma once

#include <QStringView>

// The texts of the graph: the refusals of building one, its window and its markers. Line breaks
// inside texts are CR LF.
namespace GraphTexts {

// The title of every refusal of building a graph, and the subject of the window's caption.
inline constexpr QStringView kGraphTitle = u"Γράφημα";

inline constexpr QStringView kMixedTypesText =
    u"Εντοπίστηκε ασυμφωνία μεταξύ του τύπου δεδομένων των καταγραφών που έχετε επιλέξει.\r\n"
    u"Παρακαλώ επιλέξτε καταγραφές μόνο ιδίου τύπου.";
inline constexpr QStringView kReverseTimeText =
    u"Εντοπίστηκε ανάστροφη χρονική μετάβαση στις καταγραφές που έχετε επιλέξει.\r\n"
    u"Παρακαλώ ξαναπροσπαθήστε.";
inline constexpr QStringView kDigitalText =
    u"Δεν είναι δυνατόν να παραχθεί γράφημα από τον τύπο δεδομένων των καταγραφών που έχετε "
    u"επιλέξει.";
inline constexpr QStringView kTooFewText = u"Παρακαλώ επιλέξτε περισσότερες από μία καταγραφές !";

// The caption: AppTitle, then these around the system's and the point's entry texts. No space
// follows either colon.
inline constexpr QStringView kCaptionSystem = u" / Γράφημα (ΣΥΣΤΗΜΑ:";
inline constexpr QStringView kCaptionPoint = u" , ΖΩΝΗ ΠΑΡΑΚΟΛΟΥΘΗΣΗΣ:";
inline constexpr QStringView kCaptionEnd = u")";

// The window's labels and buttons. The first letter of "Mονάδα μέτρησης" is the Latin capital M.
inline constexpr QStringView kPointTimeCaption = u"Χρόνος σημείου";
inline constexpr QStringView kPointValueCaption = u"Ένδειξη σημείου";
inline constexpr QStringView kUnitCaption = u"Mονάδα μέτρησης";
inline constexpr QStringView kMaxLimitCaption = u"Μέγιστο Όριο";
inline constexpr QStringView kMinLimitCaption = u"Ελάχιστο Όριο";
inline constexpr QStringView kDeleteMarkersCaption = u"Διαγραφή μαρκαρισμένων σημείων";
inline constexpr QStringView kGraphOptionCaption = u"Γράφημα";
inline constexpr QStringView kMarkedOptionCaption = u"Μαρκαρισμένα σημεία";
inline constexpr QStringView kPrintCaption = u"Εκτύπωση";

// One entry of the marked-points log.
inline constexpr QStringView kLogTimePrefix = u"Χρόνος μαρκαρισμένου σημείου ";
inline constexpr QStringView kLogValuePrefix = u"Ένδειξη μαρκαρισμένου σημείου ";
inline constexpr QStringView kLogNumberSuffix = u": ";
inline constexpr QStringView kLineBreak = u"\r\n";

// The refusal of the 256th marker: no icon, OK alone.
inline constexpr QStringView kMarkerLimitTitle = u"Προσοχή";
inline constexpr QStringView kMarkerLimitText = u"Δεν μπορείτε να προσθέσετε άλλον δείκτη σημείου";

// The marked-points report: its title after AppTitle, the separator of the header's system and
// point texts, the page text before "page/count", and the message when there is nothing to print.
inline constexpr QStringView kMarkedReportTitle = u" / ΜΑΡΚΑΡΙΣΜΕΝΑ ΣΗΜΕΙΑ";
inline constexpr QStringView kMarkedHeaderSeparator = u" | ";
inline constexpr QStringView kReportPageText = u"Σελίδα ";
inline constexpr QStringView kNoMarkedPointsText = u"Δέν υπάρχουν μαρκαρισμένα σημεία !";

// The legend of the graph picture: caption and text of a label pair.
inline constexpr QStringView kLegendSeparator = u": ";

}  // namespace GraphTexts
