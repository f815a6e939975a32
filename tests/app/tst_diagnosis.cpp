/*
 * Checks the text that DiagnoseConnectionError builds from an error number, a description and an
 * optional failure cause. One test spells out a whole message; the others join Opening() to the
 * expected causes, so a difference in either half fails the comparison. The data tables vary one
 * input at a time: causes() holds the number fixed and changes the description, errorNumber() does
 * the reverse. The last test passes the cause as well and shows that it takes precedence over the
 * description.
 */
#include <QTest>
#include <limits>

#include "app/ConnectionDiagnosis.h"

using namespace Qt::StringLiterals;

namespace {

// The five opening lines that every explanation starts with.
QString Opening(const QString& number, const QString& description) {
  // Each line ends in CR LF, the heading included, so the causes can be appended directly. The
  // blank line before the heading comes from the doubled CR LF after the description.
  return u"Παρουσιάστηκε το παρακάτω σφάλμα:\r\nError number: "_s + number +
         u"\r\nError description: "_s + description +
         u"\r\n\r\nΠιθανά αίτια και προτεινόμενες λύσεις:\r\n"_s;
}

// Expected for a description that starts with "ORA" but yields no listed code; it sends the user
// to the network and database administrators. Both fallbacks start with a dash, whereas listed
// causes are numbered.
const QString kUnknownOracle =
    u"- Άγνωστο σφάλμα. Επικοινωνήστε με τους υπεύθυνους διαχείρισης δικτύου και βάσης δεδομένων."_s;
// Expected when the description does not start with "ORA"; it sends the user to the supplier of
// the application instead.
const QString kUnknownOther =
    u"- Άγνωστο σφάλμα. Επικοινωνήστε με την εταιρία που σας προμήθευσε την εφαρμογή."_s;

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies rows
// to the slot of the same name without that suffix. Renaming one of a pair therefore means
// renaming the other.
class TestDiagnosis : public QObject {
  Q_OBJECT

 private slots:
  void wholeTextOfNetworkError() {
    const QString description =
        u"ORA-12545: Connect failed because target host or object does not exist"_s;
    // Written out in full rather than through Opening(), so that a mistake in that helper cannot
    // go unnoticed in all the tests at once.
    const QString expected =
        u"Παρουσιάστηκε το παρακάτω σφάλμα:\r\n"
        u"Error number: -2147467259\r\n"
        u"Error description: ORA-12545: Connect failed because target host or object does not "
        u"exist\r\n"
        u"\r\n"
        u"Πιθανά αίτια και προτεινόμενες λύσεις:\r\n"
        u"1. Η σύνδεση του Η/Υ σας με το δίκτυο δεν είναι διαθέσιμη. Τερματίστε την εφαρμογή, "
        u"επαναφέρετε τη σύνδεση του Η/Υ με το δίκτυο και στη συνέχεια εκτελέσετε και πάλι την "
        u"εφαρμογή.\r\n"
        u"2. Έχετε καθορίσει λανθασμένη IP διακομιστή. Ελέγξτε τις παραμέτρους τις εφαρμογής.\r\n"
        u"3. Έχετε καθορίσει λανθασμένο PORT διακομιστή. Ελέγξτε τις παραμέτρους τις εφαρμογής."_s;
    QCOMPARE(DiagnoseConnectionError(-2147467259, description), expected);
  }

  void causes_data() {
    // QFETCH looks columns up by these names and types, so they must match the variables in
    // causes().
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("causes");
    QTest::newRow("12170")
        << u"ORA-12170: TNS message"_s
        << (u"1. Η σύνδεση του διακομιστή με το δίκτυο δεν είναι διαθέσιμη ή ο διακομιστής δεν "
            u"λειτουργεί. Βεβαιωθείτε ότι ο διακομιστής βρίσκεται σε λειτουργία και η σύνδεση του "
            u"με το δίκτυο είναι διαθέσιμη.\r\n"
            u"2. Έχετε καθορίσει λανθασμένη IP διακομιστή. Ελέγξτε τις παραμέτρους τις "
            u"εφαρμογής.\r\n"
            u"3. Έχετε καθορίσει λανθασμένο PORT διακομιστή. Ελέγξτε τις παραμέτρους τις εφαρμογής."_s);
    // Differs from 12170 only in its first cause: here the user's own computer is off the network,
    // there it is the server.
    QTest::newRow("12545")
        << u"ORA-12545: TNS message"_s
        << (u"1. Η σύνδεση του Η/Υ σας με το δίκτυο δεν είναι διαθέσιμη. Τερματίστε την εφαρμογή, "
            u"επαναφέρετε τη σύνδεση του Η/Υ με το δίκτυο και στη συνέχεια εκτελέσετε και πάλι την "
            u"εφαρμογή.\r\n"
            u"2. Έχετε καθορίσει λανθασμένη IP διακομιστή. Ελέγξτε τις παραμέτρους τις "
            u"εφαρμογής.\r\n"
            u"3. Έχετε καθορίσει λανθασμένο PORT διακομιστή. Ελέγξτε τις παραμέτρους τις εφαρμογής."_s);
    // A single cause still carries the number "1.".
    QTest::newRow("12560")
        << u"ORA-12560: TNS message"_s
        << (u"1. Η σύνδεση του Η/Υ σας με το δίκτυο δεν είναι διαθέσιμη. Τερματίστε την εφαρμογή, επαναφέρετε τη σύνδεση του Η/Υ με το δίκτυο και στη συνέχεια εκτελέσετε και πάλι την εφαρμογή."_s);
    // Its second and third causes recur as the only cause of 12528 and 12541, renumbered to 1, so
    // a change of wording has to be made in both rows.
    QTest::newRow("12505")
        << u"ORA-12505: TNS message"_s
        << (u"1. Έχετε καθορίσει λανθασμένο όνομα βάσης δεδομένων διακομιστή (data source). "
            u"Ελέγξτε τις παραμέτρους τις εφαρμογής.\r\n"
            u"2. Η βάση δεδομένων του διακομιστή βρίσκεται σε διαδικασία εκκίνησης. Τερματίστε την "
            u"εφαρμογή και περιμένετε μερικά λεπτά πριν εκτελέσετε και πάλι την εφαρμογή.\r\n"
            u"3. Η βάση δεδομένων του διακομιστή δεν λειτουργεί. Τερματίστε την εφαρμογή και περιμένετε μερικά λεπτά πριν εκτελέσετε και πάλι την εφαρμογή. Εάν το πρόβλημα παραμένει, ενδέχεται ο διακομιστής να χρειάζεται επανεκκίνηση."_s);
    // The leading zero is part of the five-character code.
    QTest::newRow("01017")
        << u"ORA-01017: TNS message"_s
        << (u"1. Το όνομα ή/και ο κωδικός χρήστη για τη βάση δεδομένων του διακομιστή δεν είναι σωστά. Τερματίστε την εφαρμογή και επικοινωνήστε με το υπεύθυνο διαχείρισης της βάσης δεδομένων."_s);
    QTest::newRow("12541")
        << u"ORA-12541: TNS message"_s
        << (u"1. Η βάση δεδομένων του διακομιστή δεν λειτουργεί. Τερματίστε την εφαρμογή και περιμένετε μερικά λεπτά πριν εκτελέσετε και πάλι την εφαρμογή. Εάν το πρόβλημα παραμένει, ενδέχεται ο διακομιστής να χρειάζεται επανεκκίνηση."_s);
    QTest::newRow("01089")
        << u"ORA-01089: TNS message"_s
        << (u"1. Η βάση δεδομένων του διακομιστή βρίσκεται σε διαδικασία τερματισμού. Τερματίστε την εφαρμογή και περιμένετε μερικά λεπτά πριν εκτελέσετε και πάλι την εφαρμογή."_s);
    QTest::newRow("12528")
        << u"ORA-12528: TNS message"_s
        << (u"1. Η βάση δεδομένων του διακομιστή βρίσκεται σε διαδικασία εκκίνησης. Τερματίστε την εφαρμογή και περιμένετε μερικά λεπτά πριν εκτελέσετε και πάλι την εφαρμογή."_s);
    QTest::newRow("03135")
        << u"ORA-03135: TNS message"_s
        << (u"1. Ο διακομιστής ή/και ο Η/Υ σας αποσυνδέθηκε από το δίκτυο. Τερματίστε την εφαρμογή και επαναφέρεται τη σύνδεση του διακομιστή ή/και του Η/Υ σας με το δίκτυο πριν εκτελέσετε και πάλι την εφαρμογή."_s);
    // The code is the five characters after "ORA-", whatever follows them.
    QTest::newRow("code read at its place")
        << u"ORA-121704"_s
        << (u"1. Η σύνδεση του διακομιστή με το δίκτυο δεν είναι διαθέσιμη ή ο διακομιστής δεν "
            u"λειτουργεί. Βεβαιωθείτε ότι ο διακομιστής βρίσκεται σε λειτουργία και η σύνδεση του "
            u"με το δίκτυο είναι διαθέσιμη.\r\n"
            u"2. Έχετε καθορίσει λανθασμένη IP διακομιστή. Ελέγξτε τις παραμέτρους τις "
            u"εφαρμογής.\r\n"
            u"3. Έχετε καθορίσει λανθασμένο PORT διακομιστή. Ελέγξτε τις παραμέτρους τις εφαρμογής."_s);
    // Oracle errors without an entry of their own.
    QTest::newRow("ORA-00942 not listed")
        << u"ORA-00942: table or view does not exist"_s << kUnknownOracle;
    // Only four characters follow the hyphen, so no full code can be read; the prefix alone still
    // selects the Oracle fallback.
    QTest::newRow("short code") << u"ORA-1217"_s << kUnknownOracle;
    QTest::newRow("ORA alone") << u"ORA"_s << kUnknownOracle;
    // Without the hyphen the digits sit one place too early: what follows the fourth character is
    // "2170", not 12170.
    QTest::newRow("no hyphen") << u"ORA12170"_s << kUnknownOracle;
    // Everything else, the database file's errors among them.
    QTest::newRow("missing file") << u"Could not find file '/srv/data/sentarix.mdb'."_s
                                  << kUnknownOther;
    QTest::newRow("wrong password") << u"Not a valid password."_s << kUnknownOther;
    QTest::newRow("driver not loaded") << u"Driver not loaded"_s << kUnknownOther;
    // The prefix is case-sensitive: 12170 is a listed code, yet in lower case the text does not
    // count as an Oracle error.
    QTest::newRow("lower case ora")
        << u"ora-12170: TNS:Connect timeout occurred"_s << kUnknownOther;
    QTest::newRow("mixed case Ora") << u"Ora-12170"_s << kUnknownOther;
    // The description is not trimmed before its prefix is tested.
    QTest::newRow("leading space") << u" ORA-12170"_s << kUnknownOther;
    // Shorter than the prefix itself, as is the empty description below; both must be handled
    // without reading past the end.
    QTest::newRow("OR only") << u"OR"_s << kUnknownOther;
    QTest::newRow("empty") << u""_s << kUnknownOther;
  }
  void causes() {
    QFETCH(QString, description);
    QFETCH(QString, causes);
    // The number stays the same for every row, so the causes can depend on the description alone.
    QCOMPARE(DiagnoseConnectionError(-2147217843, description),
             Opening(u"-2147217843"_s, description) + causes);
  }

  void errorNumber_data() {
    QTest::addColumn<qint32>("number");
    QTest::addColumn<QString>("written");
    QTest::newRow("negative") << -2147467259 << u"-2147467259"_s;
    // Taken from numeric_limits because the literal 2147483648 does not fit an int; negating it
    // would give a wider type than the column's qint32.
    QTest::newRow("smallest") << std::numeric_limits<qint32>::min() << u"-2147483648"_s;
    QTest::newRow("zero") << 0 << u"0"_s;
    QTest::newRow("positive") << 3704 << u"3704"_s;
  }
  void errorNumber() {
    QFETCH(qint32, number);
    QFETCH(QString, written);
    // A description without the Oracle prefix keeps the causes constant, leaving the number as the
    // only thing that varies.
    const QString description = u"Driver not loaded"_s;
    QCOMPARE(DiagnoseConnectionError(number, description),
             Opening(written, description) + kUnknownOther);
  }

  void descriptionKeptAsReceived() {
    // A provider's description may carry its own line breaks and trailing spaces.
    const QString description = u"ORA-12541: TNS:no listener\n  "_s;
    const QString text = DiagnoseConnectionError(1, description);
    // The line feed and the two trailing spaces must survive, followed by the CR LF that Opening()
    // adds.
    QVERIFY(text.startsWith(Opening(u"1"_s, description)));
    // These are the closing words of the 12541 cause, so the code was still recognised despite the
    // line break.
    QVERIFY(text.endsWith(u"να χρειάζεται επανεκκίνηση."_s));
  }

  // A database file the operator's account may not read is a matter of permissions, whatever
  // its description says.
  void unreadableFileIsExplainedAsPermissions() {
    const QString description = u"Permission denied: the file '/srv/sxdb.db' may not be read."_s;
    const QString expected =
        Opening(u"-2147467259"_s, description) +
        u"- Ο λογαριασμός σας δεν έχει δικαίωμα ανάγνωσης του αρχείου βάσης δεδομένων ή του "
        u"φακέλου του. Ζητήστε από τον υπεύθυνο διαχείρισης του Η/Υ δικαίωμα ανάγνωσης του "
        u"αρχείου και του φακέλου του."_s;
    // The opening is unchanged by the cause; only the part after the heading is replaced.
    QCOMPARE(DiagnoseConnectionError(-2147467259, description, DbFailureCause::NoReadPermission),
             expected);
    // Without the cause the same text is an unknown error.
    QCOMPARE(DiagnoseConnectionError(-2147467259, description),
             Opening(u"-2147467259"_s, description) + kUnknownOther);
  }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDiagnosis)
#include "tst_diagnosis.moc"
