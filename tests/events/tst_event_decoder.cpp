// The sentences of the event log, one row per rule and example, the open cases with the outcome
// chosen for them, and random rows that must never break the decoder.
#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <limits>

#include "common/EventForms.h"
#include "events/EventDecoder.h"

// Lets the enum travel in a QVariant, as the highlight column of describe_data() and its QFETCH
// need. It has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(EventHighlight)

namespace {

// A QVariant() stands for NULL.
EventRecord Row(const QVariant& source, const QVariant& condition, const QVariant& value,
                const QVariant& type, const QVariant& info) {
  EventRecord e;
  // A null variant leaves its field as a new record has it. Without the check toInt() would turn
  // NULL into 0, and the rows about missing values would test zero instead.
  if (!source.isNull()) e.source = source.toInt();
  if (!condition.isNull()) e.condition = condition.toInt();
  if (!value.isNull()) e.value = value.toDouble();
  if (!type.isNull()) e.sensorType = type.toInt();
  if (!info.isNull()) e.info1 = info.toString();
  return e;
}

// Point 3 "ΨΥΓΕΙΟ"; power input 1 "ΚΥΡΙΑ" (never shown in the per-input form), 2 "ΓΕΝΝΗΤΡΙΑ",
// 3 unnamed, 4 "UPS".
SystemNameTables NamedTables() {
  // Places count from 0 and points from 1, so index 2 is point 3. Names not set here stay empty
  // and are shown as "Ανώνυμη ζώνη".
  SystemNameTables t;
  t.pointNames[2] = QStringLiteral("ΨΥΓΕΙΟ");
  t.powerNames[0] = QStringLiteral("ΚΥΡΙΑ");
  t.powerNames[1] = QStringLiteral("ΓΕΝΝΗΤΡΙΑ");
  t.powerNames[3] = QStringLiteral("UPS");
  return t;
}

// A default-constructed QVariant reports isNull(), which is what Row() looks for.
const QVariant kNull;

}  // namespace

// Feeds event rows to DescribeEvent() and compares the sentence and its highlight. The describe
// table gives raw columns, generatorForms() goes through the helpers that build events, and fuzz()
// checks only what must hold for whatever row comes. The remaining slots test the pieces the
// sentences rest on: the system prefix, the splitting of the detail text and the lookup of names.
class TestEventDecoder : public QObject {
  Q_OBJECT
 private slots:
  // The rows are grouped by source, which alone selects the kind of sentence: up to 20 or NULL a
  // point, 21 mains power, 22 sensor faults, 23 system faults, 24 deliveries, anything higher a
  // bypass.
  void describe_data() {
    QTest::addColumn<QVariant>("source");
    QTest::addColumn<QVariant>("condition");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QVariant>("info");
    // True gives the decoder the names of NamedTables(), false gives it empty tables.
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("text");
    QTest::addColumn<EventHighlight>("highlight");
    const auto A = EventHighlight::Alarm;
    const auto N = EventHighlight::None;
    const auto B = EventHighlight::Bypass;

    // Points.
    QTest::newRow("example: unnamed point out of limits")
        << QVariant(3) << QVariant(1) << QVariant(85.0) << QVariant(1) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 3 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ: 85.0 %RH"_qs << A;
    QTest::newRow("named point within limits, rounded to a tenth")
        << QVariant(3) << QVariant(0) << QVariant(4.46) << QVariant(0) << kNull << true
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 3 (ΨΥΓΕΙΟ) ΕΝΤΟΣ ΟΡΙΩΝ: 4.5 °C"_qs << N;
    // Only a condition of exactly 1 is outside the limits; 7 reads like 0.
    QTest::newRow("a condition other than 1 is within limits")
        << QVariant(3) << QVariant(7) << QVariant(2.0) << QVariant(3) << kNull << true
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 3 (ΨΥΓΕΙΟ) ΕΝΤΟΣ ΟΡΙΩΝ: 2.0 bar"_qs << N;
    // The double nearest to 3.05 lies just under the half, so -3.1 shows that the decimal digits
    // are rounded and not the binary value.
    QTest::newRow("a half goes away from zero")
        << QVariant(20) << QVariant(1) << QVariant(-3.05) << QVariant(3) << kNull << true
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 20 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ: -3.1 bar"_qs << A;
    QTest::newRow("five digits without grouping")
        << QVariant(1) << QVariant(1) << QVariant(12345.67) << QVariant(17) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 1 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ: 12345.7 ppm"_qs << A;
    // For type 2 the words for a closed or open input take the place of both number and unit.
    QTest::newRow("digital closed")
        << QVariant(3) << QVariant(1) << QVariant(1.0) << QVariant(2) << kNull << true
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 3 (ΨΥΓΕΙΟ) ΕΚΤΟΣ ΟΡΙΩΝ: ΕΙΣΟΔΟΣ ΚΛΕΙΣΤΗ"_qs << A;
    QTest::newRow("digital half is closed")
        << QVariant(4) << QVariant(0) << QVariant(0.5) << QVariant(2) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 4 (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ: ΕΙΣΟΔΟΣ ΚΛΕΙΣΤΗ"_qs << N;
    QTest::newRow("digital 0 is open")
        << QVariant(4) << QVariant(0) << QVariant(0.0) << QVariant(2) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 4 (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ: ΕΙΣΟΔΟΣ ΑΝΟΙΧΤΗ"_qs << N;
    QTest::newRow("digital below 0 is open")
        << QVariant(4) << QVariant(1) << QVariant(-1.0) << QVariant(2) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 4 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ: ΕΙΣΟΔΟΣ ΑΝΟΙΧΤΗ"_qs << A;
    // The two spaces are expected: one follows the colon and the other is the one that starts the
    // unit " bar".
    QTest::newRow("NULL analog value: the unit follows directly")
        << QVariant(5) << QVariant(1) << kNull << QVariant(3) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 5 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ:  bar"_qs << A;
    // A missing number is no value above 0: open for a digital input, no number before the unit.
    const QVariant nan(std::numeric_limits<double>::quiet_NaN());
    const QVariant inf(std::numeric_limits<double>::infinity());
    const QVariant minusInf(-std::numeric_limits<double>::infinity());
    // Unlike an analog value, a missing digital value still gives a word, since whatever is not
    // above 0 counts as open.
    QTest::newRow("NULL digital value is open")
        << QVariant(5) << QVariant(0) << kNull << QVariant(2) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 5 (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ: ΕΙΣΟΔΟΣ ΑΝΟΙΧΤΗ"_qs << N;
    QTest::newRow("NaN digital value is open")
        << QVariant(5) << QVariant(1) << nan << QVariant(2) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 5 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ: ΕΙΣΟΔΟΣ ΑΝΟΙΧΤΗ"_qs << A;
    // Infinity would pass a plain "above 0" test, so the decoder has to rule out values that are
    // not finite before it compares.
    QTest::newRow("infinite digital value is open")
        << QVariant(5) << QVariant(0) << inf << QVariant(2) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 5 (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ: ΕΙΣΟΔΟΣ ΑΝΟΙΧΤΗ"_qs << N;
    QTest::newRow("minus infinite digital value is open")
        << QVariant(5) << QVariant(0) << minusInf << QVariant(2) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 5 (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ: ΕΙΣΟΔΟΣ ΑΝΟΙΧΤΗ"_qs << N;
    QTest::newRow("NaN analog value: the unit follows directly")
        << QVariant(5) << QVariant(0) << nan << QVariant(0) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 5 (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ:  °C"_qs << N;
    QTest::newRow("infinite analog value: the unit follows directly")
        << QVariant(5) << QVariant(1) << inf << QVariant(3) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 5 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ:  bar"_qs << A;
    QTest::newRow("minus infinite analog value: the unit follows directly")
        << QVariant(5) << QVariant(0) << minusInf << QVariant(1) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 5 (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ:  %RH"_qs << N;
    QTest::newRow("unknown type: no unit")
        << QVariant(5) << QVariant(0) << QVariant(12.0) << QVariant(99) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 5 (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ: 12.0"_qs << N;
    // 65537 cut to 16 bits would be 1 and would bring the unit " %RH". The type has to be checked
    // against the 16-bit range before it is narrowed.
    QTest::newRow("type beyond 16 bits: no unit")
        << QVariant(5) << QVariant(0) << QVariant(1.0) << QVariant(65536 + 1) << kNull << false
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 5 (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ: 1.0"_qs << N;
    QTest::newRow("NULL condition is within limits")
        << QVariant(3) << kNull << QVariant(1.0) << QVariant(0) << kNull << true
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 3 (ΨΥΓΕΙΟ) ΕΝΤΟΣ ΟΡΙΩΝ: 1.0 °C"_qs << N;
    // Point 0 would be index -1 in the name table. The sentence keeps the number and falls back to
    // the unnamed text.
    QTest::newRow("point 0 has no place: unnamed")
        << QVariant(0) << QVariant(1) << QVariant(1.0) << QVariant(0) << kNull << true
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 0 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ: 1.0 °C"_qs << A;
    QTest::newRow("negative point has no place: unnamed")
        << QVariant(-3) << QVariant(0) << QVariant(1.0) << QVariant(0) << kNull << true
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ -3 (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ: 1.0 °C"_qs << N;
    // A missing number is shown as "?", so the sentence keeps its shape; the same mark stands for
    // unreadable numbers in the detail text.
    QTest::newRow("NULL source is a point without a number")
        << kNull << QVariant(0) << QVariant(1.0) << QVariant(0) << kNull << true
        << u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ ? (Ανώνυμη ζώνη) ΕΝΤΟΣ ΟΡΙΩΝ: 1.0 °C"_qs << N;

    // Mains power.
    QTest::newRow("power 1: supply failed")
        << QVariant(21) << QVariant(1) << kNull << QVariant(0) << kNull << true
        << u"ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ"_qs << A;
    QTest::newRow("power 0: supply returned")
        << QVariant(21) << QVariant(0) << kNull << QVariant(0) << kNull << true
        << u"Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ"_qs << N;
    // 64 has neither bit 4 nor bit 5 set, so there are no inputs to list, and bit 0 is clear: the
    // short sentence for a returned supply.
    QTest::newRow("power 64: supply returned")
        << QVariant(21) << QVariant(64) << kNull << QVariant(0) << kNull << true
        << u"Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ"_qs << N;
    // 18 is 16 + 2. The 16 announces one input and bit 1 marks input 1 as interrupted. Its name
    // comes from powerNames[1], one place further on, because the first power input is not listed.
    QTest::newRow("power k=1: input 1 carries the name of power input 2")
        << QVariant(21) << QVariant(16 + 2) << kNull << QVariant(0) << kNull << true
        << u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:  /  [1] ΓΕΝΝΗΤΡΙΑ:ΔΙΑΚΟΠΗ"_qs << A;
    // 34 is 2 * 16 + 2: two inputs, of which bit 1 interrupts the first. One interrupted input is
    // enough for the alarm highlight.
    QTest::newRow("example: power 34 without names")
        << QVariant(21) << QVariant(34) << kNull << QVariant(0) << kNull << false
        << u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:  /  [1] Ανώνυμη ζώνη:ΔΙΑΚΟΠΗ  /  [2] Ανώνυμη ζώνη:ΚΑΝΟΝΙΚΗ"_qs
        << A;
    // 48 is 3 * 16 with the low four bits clear: three inputs, none interrupted, so no highlight.
    QTest::newRow("power 48: three inputs normal, names of inputs 2 to 4")
        << QVariant(21) << QVariant(48) << kNull << QVariant(0) << kNull << true
        << u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:  /  [1] ΓΕΝΝΗΤΡΙΑ:ΚΑΝΟΝΙΚΗ  /  [2] Ανώνυμη ζώνη:ΚΑΝΟΝΙΚΗ  /  "
           u"[3] UPS:ΚΑΝΟΝΙΚΗ"_qs
        << N;
    // 56 is 48 + 8. Bit 3 belongs to input 3, so input n is read from bit n.
    QTest::newRow("power 56: input 3 (power input 4) interrupted")
        << QVariant(21) << QVariant(56) << kNull << QVariant(0) << kNull << true
        << u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:  /  [1] ΓΕΝΝΗΤΡΙΑ:ΚΑΝΟΝΙΚΗ  /  [2] Ανώνυμη ζώνη:ΚΑΝΟΝΙΚΗ  /  "
           u"[3] UPS:ΔΙΑΚΟΠΗ"_qs
        << A;
    // 49 is 48 + 1. Bit 0 tells of a failed supply only in the short form; here it changes neither
    // the text nor the highlight.
    QTest::newRow("power 49: bit 0 is not reported per input")
        << QVariant(21) << QVariant(49) << kNull << QVariant(0) << kNull << false
        << u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:  /  [1] Ανώνυμη ζώνη:ΚΑΝΟΝΙΚΗ  /  [2] Ανώνυμη ζώνη:ΚΑΝΟΝΙΚΗ  / "
           u" "
           u"[3] Ανώνυμη ζώνη:ΚΑΝΟΝΙΚΗ"_qs
        << N;
    QTest::newRow("power 257 is read as its low byte 1")
        << QVariant(21) << QVariant(257) << kNull << QVariant(0) << kNull << true
        << u"ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ"_qs << A;
    // 290 is 256 + 34, so it must read exactly like the row for 34 above. Bits from 8 upwards are
    // dropped before anything else is decided.
    QTest::newRow("power 290 is read as its low byte 34")
        << QVariant(21) << QVariant(256 + 34) << kNull << QVariant(0) << kNull << false
        << u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:  /  [1] Ανώνυμη ζώνη:ΔΙΑΚΟΠΗ  /  [2] Ανώνυμη ζώνη:ΚΑΝΟΝΙΚΗ"_qs
        << A;
    QTest::newRow("power 256 is read as 0")
        << QVariant(21) << QVariant(256) << kNull << QVariant(0) << kNull << true
        << u"Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ"_qs << N;
    // For source 21 a missing condition takes the same path as 0.
    QTest::newRow("power NULL condition is read as 0")
        << QVariant(21) << kNull << kNull << QVariant(0) << kNull << true
        << u"Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ"_qs << N;

    // Sensor faults.
    QTest::newRow("one sensor fault, unnamed")
        << QVariant(22) << QVariant(0) << kNull << QVariant(0) << QVariant(u"9"_qs) << true
        << u"ΒΛΑΒΗ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ ΤΟΥ ΣΗΜΕΙΟΥ 9 (Ανώνυμη ζώνη)"_qs << A;
    QTest::newRow("one sensor fault, named")
        << QVariant(22) << QVariant(0) << kNull << QVariant(0) << QVariant(u"3"_qs) << true
        << u"ΒΛΑΒΗ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ ΤΟΥ ΣΗΜΕΙΟΥ 3 (ΨΥΓΕΙΟ)"_qs << A;
    // The detail text is split at ";". More than one piece switches to the plural sentence, in
    // which each number is followed by its own name.
    QTest::newRow("example: sensor faults 4;7")
        << QVariant(22) << QVariant(0) << kNull << QVariant(0) << QVariant(u"4;7"_qs) << false
        << u"ΒΛΑΒΗ ΣΤΑ ΑΙΣΘΗΤΗΡΙΑ ΤΩΝ ΣΗΜΕΙΩΝ: 4 (Ανώνυμη ζώνη), 7 (Ανώνυμη ζώνη)"_qs << A;
    // 25 lies beyond the 20 point names, so it is listed as unnamed and not left out.
    QTest::newRow("three sensor faults, one named, one without a place")
        << QVariant(22) << QVariant(0) << kNull << QVariant(0) << QVariant(u"3;12;25"_qs) << true
        << u"ΒΛΑΒΗ ΣΤΑ ΑΙΣΘΗΤΗΡΙΑ ΤΩΝ ΣΗΜΕΙΩΝ: 3 (ΨΥΓΕΙΟ), 12 (Ανώνυμη ζώνη), 25 (Ανώνυμη ζώνη)"_qs
        << A;
    // Spaces around a piece are ignored, and the parsed number is printed rather than the original
    // text, so "03" comes out as 3.
    QTest::newRow("sensor faults: spaces and leading zeros")
        << QVariant(22) << QVariant(0) << kNull << QVariant(0) << QVariant(u" 03 ; 7 "_qs) << true
        << u"ΒΛΑΒΗ ΣΤΑ ΑΙΣΘΗΤΗΡΙΑ ΤΩΝ ΣΗΜΕΙΩΝ: 3 (ΨΥΓΕΙΟ), 7 (Ανώνυμη ζώνη)"_qs << A;
    // An unreadable piece holds its position in the list as "?", and the pieces after it are still
    // read.
    QTest::newRow("sensor faults: a piece that is not a number")
        << QVariant(22) << QVariant(0) << kNull << QVariant(0) << QVariant(u"4;x;3"_qs) << true
        << u"ΒΛΑΒΗ ΣΤΑ ΑΙΣΘΗΤΗΡΙΑ ΤΩΝ ΣΗΜΕΙΩΝ: 4 (Ανώνυμη ζώνη), ? (Ανώνυμη ζώνη), 3 (ΨΥΓΕΙΟ)"_qs
        << A;
    // Splitting an empty text gives one unreadable piece, not zero pieces, hence the singular
    // sentence with "?". NULL behaves the same in the next row.
    QTest::newRow("sensor faults: empty text")
        << QVariant(22) << QVariant(0) << kNull << QVariant(0) << QVariant(u""_qs) << true
        << u"ΒΛΑΒΗ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ ΤΟΥ ΣΗΜΕΙΟΥ ? (Ανώνυμη ζώνη)"_qs << A;
    QTest::newRow("sensor faults: NULL text")
        << QVariant(22) << QVariant(0) << kNull << QVariant(0) << kNull << true
        << u"ΒΛΑΒΗ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ ΤΟΥ ΣΗΜΕΙΟΥ ? (Ανώνυμη ζώνη)"_qs << A;
    // The number exceeds 2147483647 and has to count as unreadable; a wrapped value would name a
    // wrong point.
    QTest::newRow("sensor faults: a number beyond 32 bits")
        << QVariant(22) << QVariant(0) << kNull << QVariant(0) << QVariant(u"99999999999"_qs)
        << true << u"ΒΛΑΒΗ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ ΤΟΥ ΣΗΜΕΙΟΥ ? (Ανώνυμη ζώνη)"_qs << A;

    // System faults: every code of the table, then the unknown ones.
    const QStringList codeTexts = {
        u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 10"_qs,           u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 20"_qs,
        u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 30"_qs,           u"ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ"_qs,
        u"ΗΜΕΡΟΜΗΝΙΑ ΚΑΙ ΩΡΑ ΔΕΝ ΕΧΟΥΝ ΡΥΘΜΙΣΤΕΙ"_qs, u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 40"_qs,
        u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 60"_qs,           u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 70"_qs,
        u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 50"_qs,
    };
    // The index in the list is the code, which differs from the number in the text: code 5 reads
    // "40" and code 8 reads "50". The row name is formatted at run time, so addRow() is used
    // instead of newRow().
    for (int code = 0; code < codeTexts.size(); ++code)
      QTest::addRow("system fault code %d", code)
          << QVariant(23) << QVariant(0) << kNull << QVariant(0) << QVariant(QString::number(code))
          << true << u"ΒΛΑΒΗ ΣΥΣΤΗΜΑΤΟΣ: "_qs + codeTexts[code] << A;
    QTest::newRow("example: system faults 3;4")
        << QVariant(23) << QVariant(0) << kNull << QVariant(0) << QVariant(u"3;4"_qs) << true
        << u"ΒΛΑΒΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ, ΗΜΕΡΟΜΗΝΙΑ ΚΑΙ ΩΡΑ ΔΕΝ ΕΧΟΥΝ ΡΥΘΜΙΣΤΕΙ"_qs
        << A;
    // The unknown code 99 contributes an empty text but still counts as a piece: the sentence is
    // plural and the separator follows the colon directly.
    QTest::newRow("unknown code keeps its separator")
        << QVariant(23) << QVariant(0) << kNull << QVariant(0) << QVariant(u"99;3"_qs) << true
        << u"ΒΛΑΒΕΣ ΣΥΣΤΗΜΑΤΟΣ: , ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ"_qs << A;
    QTest::newRow("unknown code alone")
        << QVariant(23) << QVariant(0) << kNull << QVariant(0) << QVariant(u"99"_qs) << true
        << u"ΒΛΑΒΗ ΣΥΣΤΗΜΑΤΟΣ: "_qs << A;
    // A negative code must not reach the table as an index. Code 8 is the last one it has.
    QTest::newRow("negative code is unknown")
        << QVariant(23) << QVariant(0) << kNull << QVariant(0) << QVariant(u"-1;8"_qs) << true
        << u"ΒΛΑΒΕΣ ΣΥΣΤΗΜΑΤΟΣ: , ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 50"_qs << A;
    // Three pieces, of which the empty one and "x" cannot be read. Both leave empty texts, so the
    // sentence ends in two bare separators.
    QTest::newRow("unreadable code is unknown")
        << QVariant(23) << QVariant(0) << kNull << QVariant(0) << QVariant(u"3;;x"_qs) << true
        << u"ΒΛΑΒΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ, , "_qs << A;
    // NULL counts as a single unreadable piece, which gives the singular heading with nothing
    // after it.
    QTest::newRow("system faults: NULL text") << QVariant(23) << QVariant(0) << kNull << QVariant(0)
                                              << kNull << true << u"ΒΛΑΒΗ ΣΥΣΤΗΜΑΤΟΣ: "_qs << A;

    // Deliveries.
    QTest::newRow("example: delivery 2;0")
        << QVariant(24) << QVariant(0) << kNull << QVariant(0) << QVariant(u"2;0"_qs) << true
        << u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΞΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ ΣΤΟΝ 2ο ΠΑΡΑΛΗΠΤΗ"_qs << A;
    // The first number is the recipient. A second number of 1 adds the sentence about the
    // cancelled calls.
    QTest::newRow("delivery 1;1: the rest cancelled")
        << QVariant(24) << QVariant(0) << kNull << QVariant(0) << QVariant(u"1;1"_qs) << true
        << u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΞΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ ΣΤΟΝ 1ο ΠΑΡΑΛΗΠΤΗ. Ο "
           u"ΠΑΡΑΛΗΠΤΗΣ ΑΚΥΡΩΣΕ ΤΗΝ ΠΑΡΑΔΟΣΗ ΤΩΝ ΜΗΝΥΜΑΤΩΝ ΣΤΟΥΣ ΥΠΟΛΟΙΠΟΥΣ ΠΑΡΑΛΗΠΤΕΣ"_qs
        << A;
    QTest::newRow("delivery 3;2: only 1 cancels")
        << QVariant(24) << QVariant(0) << kNull << QVariant(0) << QVariant(u"3;2"_qs) << true
        << u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΞΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ ΣΤΟΝ 3ο ΠΑΡΑΛΗΠΤΗ"_qs << A;
    // 5 in the first place is not a fifth recipient but stands for an incoming call, which has a
    // sentence without a recipient.
    QTest::newRow("delivery 5;0: incoming call")
        << QVariant(24) << QVariant(0) << kNull << QVariant(0) << QVariant(u"5;0"_qs) << true
        << u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΙΣΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ"_qs << A;
    // With an incoming call even a second number of 1 adds no sentence about cancelling, and the
    // third piece is not looked at.
    QTest::newRow("delivery 5;1: what follows is ignored")
        << QVariant(24) << QVariant(0) << kNull << QVariant(0) << QVariant(u"5;1;junk"_qs) << true
        << u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΙΣΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ"_qs << A;
    QTest::newRow("delivery 5 without ';'")
        << QVariant(24) << QVariant(0) << kNull << QVariant(0) << QVariant(u"5"_qs) << true
        << u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΙΣΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ"_qs << A;
    // A missing second piece counts as not cancelled, the same as 0.
    QTest::newRow("delivery 3 without ';': not cancelled")
        << QVariant(24) << QVariant(0) << kNull << QVariant(0) << QVariant(u"3"_qs) << true
        << u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΞΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ ΣΤΟΝ 3ο ΠΑΡΑΛΗΠΤΗ"_qs << A;
    QTest::newRow("delivery: NULL text")
        << QVariant(24) << QVariant(0) << kNull << QVariant(0) << kNull << true
        << u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΞΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ ΣΤΟΝ ?ο ΠΑΡΑΛΗΠΤΗ"_qs << A;
    // The two pieces are read independently: an unreadable recipient becomes "?", and the 1 after
    // it still cancels the rest.
    QTest::newRow("delivery: recipient not a number")
        << QVariant(24) << QVariant(0) << kNull << QVariant(0) << QVariant(u"x;1"_qs) << true
        << u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΞΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ ΣΤΟΝ ?ο ΠΑΡΑΛΗΠΤΗ. Ο "
           u"ΠΑΡΑΛΗΠΤΗΣ ΑΚΥΡΩΣΕ ΤΗΝ ΠΑΡΑΔΟΣΗ ΤΩΝ ΜΗΝΥΜΑΤΩΝ ΣΤΟΥΣ ΥΠΟΛΟΙΠΟΥΣ ΠΑΡΑΛΗΠΤΕΣ"_qs
        << A;

    // Bypasses, by each originator.
    QTest::newRow("example: bypass 1;5;2")
        << QVariant(25) << QVariant(0) << kNull << QVariant(0) << QVariant(u"1;5;2"_qs) << false
        << u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ 5 (Ανώνυμη ζώνη) ΓΙΑ 2 ΩΡΕΣ, ΜΕΣΩ ΤΗΣ "
           u"ΚΕΝΤΡΙΚΗΣ ΜΟΝΑΔΑΣ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ"_qs
        << B;
    // The three pieces are originator, point and hours. Originator 0 is an incoming call, 1 the
    // control unit, and the rows below cover the others.
    QTest::newRow("bypass by an incoming call, named point")
        << QVariant(25) << QVariant(0) << kNull << QVariant(0) << QVariant(u"0;3;12"_qs) << true
        << u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ 3 (ΨΥΓΕΙΟ) ΓΙΑ 12 ΩΡΕΣ, ΜΕΣΩ ΕΙΣΕΡΧΟΜΕΝΗΣ "
           u"ΤΗΛΕΦΩΝΙΚΗΣ ΚΛΗΣΗΣ"_qs
        << B;
    QTest::newRow("bypass by the application")
        << QVariant(25) << QVariant(0) << kNull << QVariant(0) << QVariant(u"2;5;1"_qs) << true
        << u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ 5 (Ανώνυμη ζώνη) ΓΙΑ 1 ΩΡΕΣ, ΜΕΣΩ ΤΗΣ "
           u"ΕΦΑΡΜΟΓΗΣ SENTARIX ZOZODOV"_qs
        << B;
    // The originators 0 and 1 have texts of their own; 7 falls through to the same text as 2.
    QTest::newRow("bypass by any other originator")
        << QVariant(25) << QVariant(0) << kNull << QVariant(0) << QVariant(u"7;5;1"_qs) << true
        << u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ 5 (Ανώνυμη ζώνη) ΓΙΑ 1 ΩΡΕΣ, ΜΕΣΩ ΤΗΣ "
           u"ΕΦΑΡΜΟΓΗΣ SENTARIX ZOZODOV"_qs
        << B;
    // The bypass is the last case, so it takes in the sources above 25 as well; fuzz() relies on
    // this.
    QTest::newRow("a source above 25 is a bypass")
        << QVariant(40) << QVariant(0) << kNull << QVariant(0) << QVariant(u"1;3;4"_qs) << true
        << u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ 3 (ΨΥΓΕΙΟ) ΓΙΑ 4 ΩΡΕΣ, ΜΕΣΩ ΤΗΣ ΚΕΝΤΡΙΚΗΣ "
           u"ΜΟΝΑΔΑΣ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ"_qs
        << B;
    QTest::newRow("bypass of a point without a place")
        << QVariant(25) << QVariant(0) << kNull << QVariant(0) << QVariant(u"1;21;4"_qs) << true
        << u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ 21 (Ανώνυμη ζώνη) ΓΙΑ 4 ΩΡΕΣ, ΜΕΣΩ ΤΗΣ "
           u"ΚΕΝΤΡΙΚΗΣ ΜΟΝΑΔΑΣ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ"_qs
        << B;
    // Missing pieces are shown like unreadable ones. The originator was read, so its own text is
    // kept.
    QTest::newRow("bypass without ';'")
        << QVariant(25) << QVariant(0) << kNull << QVariant(0) << QVariant(u"1"_qs) << true
        << u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ ? (Ανώνυμη ζώνη) ΓΙΑ ? ΩΡΕΣ, ΜΕΣΩ ΤΗΣ "
           u"ΚΕΝΤΡΙΚΗΣ ΜΟΝΑΔΑΣ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ"_qs
        << B;
    // An originator that cannot be read ends in the general case, the application, just like an
    // unknown number.
    QTest::newRow("bypass: NULL text")
        << QVariant(25) << QVariant(0) << kNull << QVariant(0) << kNull << true
        << u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ ? (Ανώνυμη ζώνη) ΓΙΑ ? ΩΡΕΣ, ΜΕΣΩ ΤΗΣ "
           u"ΕΦΑΡΜΟΓΗΣ SENTARIX ZOZODOV"_qs
        << B;
    QTest::newRow("bypass: pieces that are not numbers")
        << QVariant(25) << QVariant(0) << kNull << QVariant(0) << QVariant(u"a;b;c"_qs) << true
        << u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ ? (Ανώνυμη ζώνη) ΓΙΑ ? ΩΡΕΣ, ΜΕΣΩ ΤΗΣ "
           u"ΕΦΑΡΜΟΓΗΣ SENTARIX ZOZODOV"_qs
        << B;
  }

  void describe() {
    QFETCH(QVariant, source);
    QFETCH(QVariant, condition);
    QFETCH(QVariant, value);
    QFETCH(QVariant, type);
    QFETCH(QVariant, info);
    QFETCH(bool, named);
    QFETCH(QString, text);
    QFETCH(EventHighlight, highlight);
    // The record is built from the raw columns exactly as a row with NULLs would give it, and the
    // flag decides between the named and the empty tables.
    const EventDescription d = DescribeEvent(Row(source, condition, value, type, info),
                                             named ? NamedTables() : SystemNameTables());
    QCOMPARE(d.text, text);
    QCOMPARE(d.highlight, highlight);
  }

  // The forms the demo generator and the server stand-in write read as the sentences they mean.
  void generatorForms() {
    // Copies the fields of a form into a record and decodes it without names, so an error in
    // either the form builders or the decoder shows up as a wrong sentence.
    const auto describe = [](const EventForm& f) {
      EventRecord e;
      e.source = f.source;
      e.condition = f.condition;
      e.value = f.value;
      e.sensorType = f.sensorType;
      e.info1 = f.info1;
      return DescribeEvent(e, SystemNameTables());
    };
    QCOMPARE(describe(PointReadingEvent(3, 1, AgainstLimits::Outside, 85.0)).text,
             u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ 3 (Ανώνυμη ζώνη) ΕΚΤΟΣ ΟΡΙΩΝ: 85.0 %RH"_qs);
    QCOMPARE(describe(SupplyEvent(Supply::Interrupted)).text,
             u"ΕΓΙΝΕ ΔΙΑΚΟΠΗ ΣΤΗΝ ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ"_qs);
    QCOMPARE(describe(SupplyEvent(Supply::Restored)).text, u"Η ΤΑΣΗ ΤΡΟΦΟΔΟΣΙΑΣ ΕΠΑΝΗΛΘΕ"_qs);
    // Power input 2 interrupted, input 3 normal.
    const EventDescription inputs =
        describe(PowerInputsEvent(PowerConditionWord(Supply::Restored, 2, 1)));
    // Power input 2 is printed as [1] and input 3 as [2], the same shift by one as for the
    // condition 34 in describe_data().
    QCOMPARE(
        inputs.text,
        u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:  /  [1] Ανώνυμη ζώνη:ΔΙΑΚΟΠΗ  /  [2] Ανώνυμη ζώνη:ΚΑΝΟΝΙΚΗ"_qs);
    QCOMPARE(inputs.highlight, EventHighlight::Alarm);
    QCOMPARE(describe(SensorFaultEvent({4, 7})).text,
             u"ΒΛΑΒΗ ΣΤΑ ΑΙΣΘΗΤΗΡΙΑ ΤΩΝ ΣΗΜΕΙΩΝ: 4 (Ανώνυμη ζώνη), 7 (Ανώνυμη ζώνη)"_qs);
    QCOMPARE(
        describe(SystemFaultEvent({3, 4})).text,
        u"ΒΛΑΒΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ, ΗΜΕΡΟΜΗΝΙΑ ΚΑΙ ΩΡΑ ΔΕΝ ΕΧΟΥΝ ΡΥΘΜΙΣΤΕΙ"_qs);
    QCOMPARE(describe(DeliveryEvent(2, OtherRecipients::StillCalled)).text,
             u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΞΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ ΣΤΟΝ 2ο ΠΑΡΑΛΗΠΤΗ"_qs);
    QCOMPARE(describe(IncomingCallDeliveryEvent()).text,
             u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ ΣΕ ΕΙΣΕΡΧΟΜΕΝΗ ΤΗΛΕΦΩΝΙΚΗ ΚΛΗΣΗ"_qs);
    // The arguments after the originator are the point and the hours, in the order the detail text
    // "1;5;2" has them.
    const EventDescription bypass = describe(BypassEvent(BypassOrderedBy::ControlUnit, 5, 2));
    QCOMPARE(bypass.text,
             u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ ΣΤΟ ΣΗΜΕΙΟ 5 (Ανώνυμη ζώνη) ΓΙΑ 2 ΩΡΕΣ, "
             u"ΜΕΣΩ ΤΗΣ ΚΕΝΤΡΙΚΗΣ ΜΟΝΑΔΑΣ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ"_qs);
    QCOMPARE(bypass.highlight, EventHighlight::Bypass);
  }

  void prefix_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("location");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("named") << u"ΑΠΟΘΗΚΗ"_qs << QVariant(3) << u"000123"_qs
                           << u"ΑΠΟΘΗΚΗ [3] (000123) -> "_qs;
    QTest::newRow("unnamed at location 12")
        << QString() << QVariant(12) << u"SX-9"_qs << u"Ανώνυμο σύστημα [12] (SX-9) -> "_qs;
    // An empty name has to give the same substitute as the null name in the row above. The quote
    // in the serial must come through unchanged.
    QTest::newRow("empty name") << u""_qs << QVariant(4) << u"A'B"_qs
                                << u"Ανώνυμο σύστημα [4] (A'B) -> "_qs;
    // Without a location the brackets stay, empty, so the prefix keeps its form.
    QTest::newRow("no location") << u"ΛΕΒΗΤΑΣ"_qs << QVariant() << u"S"_qs
                                 << u"ΛΕΒΗΤΑΣ [] (S) -> "_qs;
  }

  void prefix() {
    QFETCH(QString, name);
    QFETCH(QVariant, location);
    QFETCH(QString, serial);
    QFETCH(QString, prefix);
    // A null variant becomes an empty optional; toInt() alone would print location 0 as if it were
    // known.
    const std::optional<qint32> where =
        location.isNull() ? std::nullopt : std::optional<qint32>(location.toInt());
    QCOMPARE(SystemPrefixText(name, where, serial), prefix);
  }

  void split_data() {
    QTest::addColumn<QString>("info");
    QTest::addColumn<QList<int>>("numbers");  // -1000 stands for a piece that cannot be read
    QTest::newRow("4;7;12") << u"4;7;12"_qs << QList<int>{4, 7, 12};
    QTest::newRow("9") << u"9"_qs << QList<int>{9};
    QTest::newRow("empty") << u""_qs << QList<int>{-1000};
    // A trailing ";" opens one more piece, which is empty and so unreadable.
    // absurdlyLongInfoIsCut() depends on this.
    QTest::newRow("trailing ;") << u"4;"_qs << QList<int>{4, -1000};
    QTest::newRow("signs and spaces") << u" -2 ;+3"_qs << QList<int>{-2, 3};
    // Fractions, hexadecimal notation and digits of other scripts are refused whole; no leading
    // part such as the 1 of "1.5" is taken.
    QTest::newRow("not numbers") << u"1.5;0x10;٣"_qs << QList<int>{-1000, -1000, -1000};
  }

  void split() {
    QFETCH(QString, info);
    QFETCH(QList<int>, numbers);
    const auto pieces = SplitInfoNumbers(info);
    // Compared first, because a failed QCOMPARE leaves the function and so keeps the loop below
    // from indexing past the shorter list.
    QCOMPARE(int(pieces.size()), int(numbers.size()));
    for (int i = 0; i < numbers.size(); ++i)
      QCOMPARE(pieces[size_t(i)].value_or(-1000), numbers[i]);
  }

  // A detail text far longer than the column ever holds is read only as far as the column goes.
  void absurdlyLongInfoIsCut() {
    // Builds 60000 characters, far above kInfoReadLength.
    QString info;
    for (int i = 0; i < 20000; ++i) info += u"13;"_qs;
    const EventDescription d = DescribeEvent(Row(22, 0, QVariant(), 0, info), NamedTables());
    // The read length holds 85 whole pieces "13;" and nothing after the last ";".
    QCOMPARE(kInfoReadLength % 3, 0);
    // With 85 pieces of three characters the cut falls after 255, right behind a ";". The text
    // read thus yields 85 times point 13 and one empty piece at the end, which becomes the closing
    // "?". Another length would move the cut into a number, hence the check that it divides by 3.
    QVERIFY(d.text.startsWith(u"ΒΛΑΒΗ ΣΤΑ ΑΙΣΘΗΤΗΡΙΑ ΤΩΝ ΣΗΜΕΙΩΝ: 13 (Ανώνυμη ζώνη), 13"_qs));
    QCOMPARE(d.text.count(u"13 (Ανώνυμη ζώνη)"_qs), kInfoReadLength / 3);
    QVERIFY(d.text.endsWith(u", ? (Ανώνυμη ζώνη)"_qs));
    QCOMPARE(d.highlight, EventHighlight::Alarm);
  }

  // There are places for points 1 to 20 and power inputs 1 to 4. A number outside them must give
  // an empty name and never reach the arrays.
  void namesOutsideTheirPlacesAreUnnamed() {
    const SystemNameTables t = NamedTables();
    QCOMPARE(t.PointName(3), u"ΨΥΓΕΙΟ"_qs);
    QVERIFY(t.PointName(0).isEmpty());
    QVERIFY(t.PointName(21).isEmpty());
    // Subtracting 1 to get an index would overflow for this value, so the range has to be checked
    // before the subtraction.
    QVERIFY(t.PointName(std::numeric_limits<qint64>::min()).isEmpty());
    QCOMPARE(t.PowerName(4), u"UPS"_qs);
    QVERIFY(t.PowerName(5).isEmpty());
    QVERIFY(t.PowerName(-1).isEmpty());
  }

  // Random rows: any source, condition, value (NaN and infinities among them), type and detail
  // text (separators, digits, signs, letters, control characters, very long), with random names.
  // Each gives a sentence that starts as its source's sentences start, with a highlight of the
  // three, and of bounded length.
  void fuzz() {
    // The fixed seed gives the same rows on each run, so a failure can be repeated.
    QRandomGenerator random(20261218);
    // The repeated ";" makes texts with several pieces more frequent. The literal suffix keeps the
    // length, so the null character at the end is one of the characters drawn.
    const QString alphabet = u";;;0123456789-+ x.٣\t\r\nΑω\u0000"_qs;
    const std::vector<double> odd = {std::nan(""),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     1e300,
                                     -1e-300,
                                     0.05,
                                     -0.05};
    // The conditions below leave each field unset now and then, which covers NULL in every column
    // and in all combinations.
    for (int n = 0; n < 200000; ++n) {
      EventRecord e;
      // The upper bound is exclusive: mostly -5 to 39, around the limits between the kinds of
      // sentence, and one time in ten any 32-bit number.
      if (random.bounded(20) != 0)
        e.source = random.bounded(10) == 0 ? qint32(random.generate()) : random.bounded(-5, 40);
      // Values up to 299 go past the low byte that source 21 uses, and every fourth one is any
      // 32-bit number.
      if (random.bounded(20) != 0)
        e.condition = random.bounded(4) == 0 ? qint32(random.generate()) : random.bounded(0, 300);
      // One value in five comes from the odd list; the others lie between -500000 and 500000.
      if (random.bounded(10) != 0)
        e.value = random.bounded(5) == 0 ? odd[random.bounded(int(odd.size()))]
                                         : (random.generateDouble() - 0.5) * 1e6;
      if (random.bounded(20) != 0)
        e.sensorType = random.bounded(5) == 0 ? qint32(random.generate()) : random.bounded(-3, 25);
      if (random.bounded(10) != 0) {
        // Mostly up to 15 characters, so that short, nearly valid texts dominate; one in fifty may
        // be almost 100000 long and has to be cut.
        const int length = random.bounded(50) == 0 ? random.bounded(100000) : random.bounded(16);
        // Makes the text present but empty, so a drawn length of 0 differs from the NULL case,
        // where the field is not touched.
        e.info1 = u""_qs;
        for (int i = 0; i < length; ++i) e.info1 += alphabet[random.bounded(int(alphabet.size()))];
      }
      SystemNameTables t;
      // About one name in three is filled, with 1 to 39 letters; the others stay empty and lead to
      // the unnamed text.
      for (QString& name : t.pointNames)
        if (random.bounded(3) == 0) name = QString(random.bounded(1, 40), u'Ζ');
      for (QString& name : t.powerNames)
        if (random.bounded(3) == 0) name = QString(random.bounded(1, 40), u'Π');

      const EventDescription d = DescribeEvent(e, t);
      QVERIFY(!d.text.isEmpty());
      // The bound holds only because the detail text is cut before it is split. Each piece can
      // bring a whole name, so 100000 characters of pieces would go far beyond it.
      QVERIFY2(d.text.size() < 20000, qPrintable(QString::number(d.text.size())));
      // An unset source becomes 0 here and lands in the branch for points, as the NULL source row
      // of describe_data() expects.
      const qint32 s = e.source.value_or(0);
      if (!e.source || s <= 20) {
        QVERIFY(d.text.startsWith(u"ΕΝΔΕΙΞΗ ΣΗΜΕΙΟΥ "_qs));
        // For points the highlight follows from the condition alone, whatever the value or type.
        // An unset condition is not equal to 1 and so gives None.
        QCOMPARE(d.highlight, e.condition == 1 ? EventHighlight::Alarm : EventHighlight::None);
      } else if (s == 21) {
        // Bit 0 chooses between the two short sentences and the input count leads to the third.
        // Which one applies is not worked out again here, only that the highlight is Alarm or
        // None.
        QVERIFY(d.text.startsWith(u"ΕΓΙΝΕ"_qs) || d.text.startsWith(u"Η ΤΑΣΗ"_qs) ||
                d.text.startsWith(u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:"_qs));
        QVERIFY(d.highlight != EventHighlight::Bypass);
      } else if (s == 22 || s == 23) {
        // The stem covers both the singular "ΒΛΑΒΗ" and the plural "ΒΛΑΒΕΣ", since the number of
        // pieces is random.
        QVERIFY(d.text.startsWith(u"ΒΛΑΒ"_qs));
        QCOMPARE(d.highlight, EventHighlight::Alarm);
      } else if (s == 24) {
        QVERIFY(d.text.startsWith(u"ΝΕΑ ΜΗΝΥΜΑΤΑ ΠΑΡΑΔΟΘΗΚΑΝ"_qs));
        QCOMPARE(d.highlight, EventHighlight::Alarm);
      } else {
        // Reached for 25 and everything above it, including the very large sources drawn from the
        // full 32-bit range.
        QVERIFY(d.text.startsWith(u"ΕΝΕΡΓΟΠΟΙΗΘΗΚΕ Η ΠΑΡΑΚΑΜΨΗ"_qs));
        QCOMPARE(d.highlight, EventHighlight::Bypass);
      }
    }
  }
};

// The decoder tests need no window, so a QCoreApplication is enough. The include below brings in
// the moc output for the class defined here.
QTEST_GUILESS_MAIN(TestEventDecoder)
#include "tst_event_decoder.moc"
