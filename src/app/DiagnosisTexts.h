#pragma once

#include <QStringView>
#include <array>

// The texts of the explanation shown when the database connection cannot be opened. They are shown
// exactly as written here, including their wording.
namespace DiagnosisTexts {

inline constexpr QStringView kHeading = u"Παρουσιάστηκε το παρακάτω σφάλμα:";
inline constexpr QStringView kErrorNumberLabel = u"Error number: ";
inline constexpr QStringView kErrorDescriptionLabel = u"Error description: ";
inline constexpr QStringView kCausesHeading = u"Πιθανά αίτια και προτεινόμενες λύσεις:";

// An Oracle code that has no entry below.
inline constexpr QStringView kUnknownOracleError =
    u"- Άγνωστο σφάλμα. Επικοινωνήστε με τους υπεύθυνους διαχείρισης δικτύου και βάσης δεδομένων.";
// Any error that is not an Oracle one, among them every error of the database file.
inline constexpr QStringView kUnknownError =
    u"- Άγνωστο σφάλμα. Επικοινωνήστε με την εταιρία που σας προμήθευσε την εφαρμογή.";

// A database file the operator's account may not read: a matter of the file's permissions, not of
// its format.
inline constexpr QStringView kNoReadPermission =
    u"- Ο λογαριασμός σας δεν έχει δικαίωμα ανάγνωσης του αρχείου βάσης δεδομένων ή του φακέλου "
    u"του. Ζητήστε από τον υπεύθυνο διαχείρισης του Η/Υ δικαίωμα ανάγνωσης του αρχείου και του "
    u"φακέλου του.";

// A database file in write-ahead-log mode in a folder the operator's account may not write, with
// the server program not running: SQLite cannot read it until the server has it open again.
inline constexpr QStringView kFolderNotWritable =
    u"- Ο λογαριασμός σας δεν έχει δικαίωμα εγγραφής στον φάκελο του αρχείου βάσης δεδομένων, "
    u"που χρειάζεται για το άνοιγμα του αρχείου όσο το πρόγραμμα του διακομιστή δεν το "
    u"χρησιμοποιεί. Ξεκινήστε πρώτα το πρόγραμμα του διακομιστή ή ζητήστε από τον υπεύθυνο "
    u"διαχείρισης του Η/Υ δικαίωμα εγγραφής στον φάκελο.";

// Causes that several Oracle codes share.
inline constexpr QStringView kLocalNetworkCause =
    u"1. Η σύνδεση του Η/Υ σας με το δίκτυο δεν είναι διαθέσιμη. Τερματίστε την εφαρμογή, "
    u"επαναφέρετε τη σύνδεση του Η/Υ με το δίκτυο και στη συνέχεια εκτελέσετε και πάλι την "
    u"εφαρμογή.";
inline constexpr QStringView kWrongAddressCause =
    u"2. Έχετε καθορίσει λανθασμένη IP διακομιστή. Ελέγξτε τις παραμέτρους τις εφαρμογής.";
inline constexpr QStringView kWrongPortCause =
    u"3. Έχετε καθορίσει λανθασμένο PORT διακομιστή. Ελέγξτε τις παραμέτρους τις εφαρμογής.";

// The likely causes of an Oracle error by its five-character code, in the order they are listed;
// unused places are empty.
struct OracleCauses {
  QStringView code;
  std::array<QStringView, 3> causes;
};

inline constexpr std::array<OracleCauses, 9> OracleErrorCauses = {{
    {u"12170",
     {
         u"1. Η σύνδεση του διακομιστή με το δίκτυο δεν είναι διαθέσιμη ή ο διακομιστής δεν "
         u"λειτουργεί. Βεβαιωθείτε ότι ο διακομιστής βρίσκεται σε λειτουργία και η σύνδεση του με "
         u"το δίκτυο είναι διαθέσιμη.",
         kWrongAddressCause,
         kWrongPortCause,
     }},
    {u"12545",
     {
         kLocalNetworkCause,
         kWrongAddressCause,
         kWrongPortCause,
     }},
    {u"12560",
     {
         kLocalNetworkCause,
     }},
    {u"12505",
     {
         u"1. Έχετε καθορίσει λανθασμένο όνομα βάσης δεδομένων διακομιστή (data source). Ελέγξτε "
         u"τις παραμέτρους τις εφαρμογής.",
         u"2. Η βάση δεδομένων του διακομιστή βρίσκεται σε διαδικασία εκκίνησης. Τερματίστε την "
         u"εφαρμογή και περιμένετε μερικά λεπτά πριν εκτελέσετε και πάλι την εφαρμογή.",
         u"3. Η βάση δεδομένων του διακομιστή δεν λειτουργεί. Τερματίστε την εφαρμογή και "
         u"περιμένετε μερικά λεπτά πριν εκτελέσετε και πάλι την εφαρμογή. Εάν το πρόβλημα "
         u"παραμένει, ενδέχεται ο διακομιστής να χρειάζεται επανεκκίνηση.",
     }},
    {u"01017",
     {
         u"1. Το όνομα ή/και ο κωδικός χρήστη για τη βάση δεδομένων του διακομιστή δεν είναι "
         u"σωστά. Τερματίστε την εφαρμογή και επικοινωνήστε με το υπεύθυνο διαχείρισης της βάσης "
         u"δεδομένων.",
     }},
    {u"12541",
     {
         u"1. Η βάση δεδομένων του διακομιστή δεν λειτουργεί. Τερματίστε την εφαρμογή και "
         u"περιμένετε μερικά λεπτά πριν εκτελέσετε και πάλι την εφαρμογή. Εάν το πρόβλημα "
         u"παραμένει, ενδέχεται ο διακομιστής να χρειάζεται επανεκκίνηση.",
     }},
    {u"01089",
     {
         u"1. Η βάση δεδομένων του διακομιστή βρίσκεται σε διαδικασία τερματισμού. Τερματίστε την "
         u"εφαρμογή και περιμένετε μερικά λεπτά πριν εκτελέσετε και πάλι την εφαρμογή.",
     }},
    {u"12528",
     {
         u"1. Η βάση δεδομένων του διακομιστή βρίσκεται σε διαδικασία εκκίνησης. Τερματίστε την "
         u"εφαρμογή και περιμένετε μερικά λεπτά πριν εκτελέσετε και πάλι την εφαρμογή.",
     }},
    {u"03135",
     {
         u"1. Ο διακομιστής ή/και ο Η/Υ σας αποσυνδέθηκε από το δίκτυο. Τερματίστε την εφαρμογή "
         u"και επαναφέρεται τη σύνδεση του διακομιστή ή/και του Η/Υ σας με το δίκτυο πριν "
         u"εκτελέσετε και πάλι την εφαρμογή.",
     }},
}};

}  // namespace DiagnosisTexts
