#pragma once

#include <QStringView>

// The texts of the event log report. A leading or trailing space is part of the text.
namespace EventsReportTexts {

// The title bar follows the application title.
inline constexpr QStringView kTitleText = u" / ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ";

// The paragraph that states the choices the list was made with, piece by piece.
inline constexpr QStringView kInfoText = u"ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΣΥΜΒΑΝΤΩΝ. ";
inline constexpr QStringView kSystemText = u"ΣΥΣΤΗΜΑ:";
inline constexpr QStringView kSourceAndTypeText = u" , ΠΡΟΕΛΕΥΣΗ/ΤΥΠΟΣ ΣΥΜΒΑΝΤΩΝ:";
inline constexpr QStringView kSourceText = u" , ΠΡΟΕΛΕΥΣΗ ΣΥΜΒΑΝΤΩΝ:";
inline constexpr QStringView kAlarmTypeText = u"ΣΥΝΑΓΕΡΜΟΣ";
inline constexpr QStringView kRestorationTypeText = u"ΑΠΟΚΑΤΑΣΤΑΣΗ";
inline constexpr QStringView kAllTypesText = u"ΟΛΑ";
inline constexpr QStringView kPeriodText = u" , ΜΗΝΑΣ/ΕΤΟΣ:";
inline constexpr QStringView kNewEventsText = u" , ΝΕΑ ΣΥΜΒΑΝΤΑ ΤΗΣ ΧΡΟΝΙΚΗΣ ΠΕΡΙΟΔΟΥ";
inline constexpr QStringView kAllEventsText = u" , ΟΛΑ ΤΑ ΣΥΜΒΑΝΤΑ ΤΗΣ ΧΡΟΝΙΚΗΣ ΠΕΡΙΟΔΟΥ";

// The page text: "Σελίδα 2/5".
inline constexpr QStringView kPageText = u"Σελίδα ";

}  // namespace EventsReportTexts
