#pragma once

#include <QStringView>

#include "data/CommonTexts.h"
#include "data/FileTexts.h"

// The texts of the records window, its export and its messages.
namespace RecordsTexts {

inline constexpr QStringView kPointFrame = u"Επιλογή ζώνης";
inline constexpr QStringView kPeriodFrame = u"Επιλογή χρονικής περιόδου";
inline constexpr QStringView kMonthFrame = u"Μήνας";
inline constexpr QStringView kYearFrame = u"Έτος";
inline constexpr QStringView kPointInfoFrame = u"Πληροφορίες ζώνης";
inline constexpr QStringView kMinLimitFrame = u"Ελάχιστο όριο";
inline constexpr QStringView kMaxLimitFrame = u"Μέγιστο όριο";
inline constexpr QStringView kGraphFrame = u"Γράφημα";
inline constexpr QStringView kRecordsFrame = u"Καταγραφές";
inline constexpr QStringView kSaveEntry = u"Αποθήκευση αρχείου καταγραφών";
inline constexpr QStringView kPrintEntry = u"Εκτύπωση αρχείου καταγραφών";

using CommonTexts::kMonthEntries;
inline constexpr int kWholeYearIndex = 12;
inline constexpr int kFirstYear = 2000;
inline constexpr int kYearCount = 256;

// The grid's headers: the spaces make each column as wide as its header, the text is centred.
inline constexpr QStringView kDateHeader = u"                                  ΗΜΕΡΟΜΗΝΙΑ";
inline constexpr QStringView kReadingHeader = u"                                          ΕΝΔΕΙΞΗ";

// The export.
inline constexpr QStringView kExportDefaultName = u"records output";
inline constexpr QStringView kExcelFilter = u"Excel Files (*.xls)";
using CommonTexts::kCsvFilter;
inline constexpr QStringView kTemplateName = u"TEMPLATEv2.xls";
// The labels of the information lines, in the template's column D and in the CSV file.
inline constexpr QStringView kSystemLabel = u"Σύστημα";
inline constexpr QStringView kPointLabel = u"Ζώνη";
inline constexpr QStringView kPeriodLabel = u"Περίοδος";
inline constexpr QStringView kMaxLimitLabel = u"Μέγιστο όριο";
inline constexpr QStringView kMinLimitLabel = u"Ελάχιστο όριο";
// The template's own titles.
inline constexpr QStringView kTemplateSheetName = u"Καταγραφές";
inline constexpr QStringView kDateColumnTitle = u"ΗΜΕΡΟΜΗΝΙΑ";
inline constexpr QStringView kReadingColumnTitle = u"ΕΝΔΕΙΞΗ";

// The records report: its title after AppTitle, the header's parts around the system's, the
// point's and the period's entry texts, and the page text before "page/count".
inline constexpr QStringView kReportTitle = u" / ΑΡΧΕΙΟ ΚΑΤΑΓΡΑΦΩΝ";
inline constexpr QStringView kReportHeaderStart = u"ΠΛΗΡΟΦΟΡΙΕΣ ΑΡΧΕΙΟΥ ΚΑΤΑΓΡΑΦΩΝ. ";
inline constexpr QStringView kReportHeaderSystem = u"ΣΥΣΤΗΜΑ:";
inline constexpr QStringView kReportHeaderPoint = u" , ΖΩΝΗ ΠΑΡΑΚΟΛΟΥΘΗΣΗΣ:";
inline constexpr QStringView kReportHeaderPeriod = u" , ΜΗΝΑΣ/ΕΤΟΣ:";
inline constexpr QStringView kReportPageText = u"Σελίδα ";

inline constexpr QStringView kExportWait = u"Αποθήκευση αρχείου καταγραφών…";
inline constexpr QStringView kRecordsWait = u"Ανάγνωση καταγραφών…";
inline constexpr QStringView kPointsWait = u"Ανάγνωση ζωνών…";

// Export failures. %1 is the file, %2 the reason or the limit.
inline constexpr QStringView kSaveFailed = FileTexts::kNotSaved;
inline constexpr QStringView kTemplateMissing =
    u"Το πρότυπο %1 δεν βρέθηκε ή δεν μπορεί να διαβαστεί.\r\n%2";
inline constexpr QStringView kTemplateNotWorkbook =
    u"Το πρότυπο %1 δεν είναι βιβλίο εργασίας Excel 97–2003.\r\n%2";
// Why a template is no workbook that can be filled, after kTemplateNotWorkbook.
inline constexpr QStringView kNotCompoundFile =
    u"Δεν είναι σύνθετο αρχείο OLE2, ή το σύνθετο αρχείο είναι κατεστραμμένο.";
inline constexpr QStringView kNoWorkbookStream = u"Δεν περιέχει βιβλίο εργασίας (ροή Workbook).";
inline constexpr QStringView kWorkbookUnreadable = u"Το βιβλίο εργασίας δεν μπορεί να διαβαστεί.";
inline constexpr QStringView kTemplateNotCopied = u"Το πρότυπο δεν μπορεί να αντιγραφεί.";
inline constexpr QStringView kNoGlobals =
    u"Το βιβλίο εργασίας δεν αρχίζει με τα γενικά στοιχεία του.";
inline constexpr QStringView kNotBiff8 =
    u"Το βιβλίο εργασίας είναι άλλης έκδοσης από την Excel 97–2003 (BIFF8).";
inline constexpr QStringView kPasswordProtected = u"Το βιβλίο εργασίας προστατεύεται με κωδικό.";
inline constexpr QStringView kNoWorksheet = u"Το βιβλίο εργασίας δεν έχει φύλλο εργασίας.";
inline constexpr QStringView kSharedStringsDamaged =
    u"Ο πίνακας κοινών κειμένων του βιβλίου εργασίας είναι κατεστραμμένος.";
inline constexpr QStringView kWorksheetUnreadable =
    u"Το πρώτο φύλλο εργασίας δεν μπορεί να διαβαστεί.";
inline constexpr QStringView kNoCellTable = u"Το πρώτο φύλλο εργασίας δεν έχει πίνακα κελιών.";
inline constexpr QStringView kCellDamaged =
    u"Ένα κελί του πρώτου φύλλου εργασίας είναι κατεστραμμένο.";
inline constexpr QStringView kTooManyRows =
    u"Επιλέχθηκαν %1 καταγραφές· ένα αρχείο Excel (*.xls) χωράει έως %2.\r\nΕπιλέξτε λιγότερες "
    u"καταγραφές ή αποθηκεύστε με τον τύπο αρχείου \"CSV (*.csv)\", που δεν έχει όριο.";

}  // namespace RecordsTexts
