/*
 * Table-driven checks of the functions that turn sensor types and values into display text: unit
 * suffixes, numbers with one decimal, whole readings and limits. Each slot ending in _data builds
 * a table, and Qt Test then calls the slot of the same name once per row, where QFETCH reads the
 * columns by name and type. The text functions take no locale, so the decimal separator expected
 * here depends on the application's default locale. That default is shared state: it is set to
 * Greek before each row, and the number table replaces it with the row's own locale.
 */
#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>

#include "data/Units.h"

using namespace Qt::StringLiterals;

class TestUnits : public QObject {
  Q_OBJECT

 private:
  // Serves both as the default set by init() and as the locale column of most numberText rows, so
  // the two cannot drift apart.
  const QLocale greek{QLocale::Greek, QLocale::Greece};

 private slots:
  // Qt Test runs this before each data row, not just once per slot, so the C locale left by the
  // last numberText rows cannot turn "21,4" into "21.4" in readingText.
  void init() { QLocale::setDefault(greek); }
  void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

  void unitText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    // The leading space belongs to the unit, so a caller can append the text straight to a number:
    // "21,4" and " °C" give "21,4 °C".
    QTest::newRow("0 celsius") << 0 << u" °C"_s;
    QTest::newRow("1") << 1 << u" %RH"_s;
    // Type 2 is known but has no unit, because its readings are words; see readingText_data.
    QTest::newRow("2 digital") << 2 << u""_s;
    QTest::newRow("3") << 3 << u" bar"_s;
    QTest::newRow("4") << 4 << u" mbar"_s;
    QTest::newRow("5") << 5 << u" Psi"_s;
    QTest::newRow("6") << 6 << u" torr"_s;
    QTest::newRow("7") << 7 << u" Pa"_s;
    QTest::newRow("8 fahrenheit") << 8 << u" °F"_s;
    QTest::newRow("9") << 9 << u" K"_s;
    QTest::newRow("10") << 10 << u" %CO"_s;
    QTest::newRow("11") << 11 << u" %CO2"_s;
    QTest::newRow("12") << 12 << u" %O2"_s;
    QTest::newRow("13") << 13 << u" %N2"_s;
    QTest::newRow("14") << 14 << u" %"_s;
    QTest::newRow("15") << 15 << u" lux"_s;
    QTest::newRow("16") << 16 << u" pH"_s;
    QTest::newRow("17") << 17 << u" ppm"_s;
    QTest::newRow("18") << 18 << u" kJ/mol"_s;
    QTest::newRow("19") << 19 << u" r/m"_s;
    QTest::newRow("20") << 20 << u" r/s"_s;
    QTest::newRow("21 unknown") << 21 << u""_s;
    QTest::newRow("-1 unknown") << -1 << u""_s;
    // The two ends of the qint16 range. Beyond them the cast in unitText() would change the value
    // and the row would test another type.
    QTest::newRow("max") << 32767 << u""_s;
    QTest::newRow("min") << -32768 << u""_s;
  }
  void unitText() {
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(UnitText(static_cast<qint16>(type)), expected);
  }

  // Index 0 holds the space that starts the unit, so the degree sign is at index 1.
  void degreeSign() {
    // The degree sign must be U+00B0, not the look-alike ring or masculine ordinal.
    QCOMPARE(UnitText(0).at(1).unicode(), char16_t{0x00B0});
    QCOMPARE(UnitText(8).at(1).unicode(), char16_t{0x00B0});
  }

  void numberText_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    const QLocale c = QLocale::c();

    // Values stored as 32-bit floats: rounded on the float's own shortest digits, although
    // their binary value lies below the half (23.45f is 23.4500007, 0.35f is 0.3499999).
    QTest::newRow("23.45f") << greek << double{23.45f} << u"23,5"_s;
    QTest::newRow("0.35f below half in binary") << greek << double{0.35f} << u"0,4"_s;
    QTest::newRow("8.45f below half in binary") << greek << double{8.45f} << u"8,5"_s;
    QTest::newRow("-8.45f") << greek << double{-8.45f} << u"-8,5"_s;
    // The digits 23.449999 lie below the half and give 23,4. Rounding in two steps, first to 23.45
    // and then to 23.5, would fail here.
    QTest::newRow("23.449999f") << greek << double{23.449999f} << u"23,4"_s;
    // The carry runs through all the nines and makes the whole part one digit longer.
    QTest::newRow("99999.95f carry") << greek << double{99999.95f} << u"100000,0"_s;
    // Doubles whose binary value lies below the half.
    QTest::newRow("23.45 double") << greek << 23.45 << u"23,5"_s;
    QTest::newRow("0.15 double") << greek << 0.15 << u"0,2"_s;
    QTest::newRow("23.46") << greek << 23.46 << u"23,5"_s;
    QTest::newRow("21.4") << greek << 21.4 << u"21,4"_s;
    QTest::newRow("0.05 away from zero") << greek << 0.05 << u"0,1"_s;
    QTest::newRow("-0.05 away from zero") << greek << -0.05 << u"-0,1"_s;
    // 0.25 is exact in binary, so this is a true tie: it goes away from zero to 0,3, where
    // rounding to even would give 0,2.
    QTest::newRow("0.25 exact half") << greek << 0.25 << u"0,3"_s;
    QTest::newRow("0.04") << greek << 0.04 << u"0,0"_s;
    // A negative value that rounds to zero keeps its minus sign, while negative zero itself, two
    // rows down, is shown without one.
    QTest::newRow("-0.04 keeps sign") << greek << -0.04 << u"-0,0"_s;
    QTest::newRow("zero") << greek << 0.0 << u"0,0"_s;
    QTest::newRow("negative zero") << greek << -0.0 << u"0,0"_s;
    QTest::newRow("-3 integral") << greek << -3.0 << u"-3,0"_s;
    QTest::newRow("-12.96 carry") << greek << -12.96 << u"-13,0"_s;
    QTest::newRow("12345.67 no grouping") << greek << 12345.67 << u"12345,7"_s;
    QTest::newRow("99999.95 carry") << greek << 99999.95 << u"100000,0"_s;
    QTest::newRow("1234567 no grouping") << greek << 1234567.0 << u"1234567,0"_s;
    QTest::newRow("1234567.9f") << greek << double{1234567.9f} << u"1234567,9"_s;
    // The nearest double lies slightly below 10^23, so printing its exact binary value would give
    // a run of nines. The expected text is the shortest digits, padded with zeros.
    QTest::newRow("1e23 its decimal digits") << greek << 1e23 << u"100000000000000000000000,0"_s;
    QTest::newRow("tiny") << greek << 1e-30 << u"0,0"_s;
    QTest::newRow("huge") << greek << 1e20 << u"100000000000000000000,0"_s;
    // A double that equals a float is written with the float's digits, 3.4028235, and zeros after
    // them, not with the longer digits it has as a double.
    QTest::newRow("float max") << greek << double{std::numeric_limits<float>::max()}
                               << u"340282350000000000000000000000000000000,0"_s;
    // A workstation with a dot for decimal separator.
    QTest::newRow("C 23.45f") << c << double{23.45f} << u"23.5"_s;
    QTest::newRow("C -0.05") << c << -0.05 << u"-0.1"_s;
    QTest::newRow("C 12345.67") << c << 12345.67 << u"12345.7"_s;
    QTest::newRow("C -0.04") << c << -0.04 << u"-0.0"_s;
    // Not numbers: nothing to show.
    QTest::newRow("NaN") << greek << std::numeric_limits<double>::quiet_NaN() << u""_s;
    QTest::newRow("+inf") << greek << std::numeric_limits<double>::infinity() << u""_s;
    QTest::newRow("-inf") << greek << -std::numeric_limits<double>::infinity() << u""_s;
  }
  void numberText() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // Must come before the call, since NumberText() gets no locale; it overrides the Greek default
    // that init() has just set for this row.
    QLocale::setDefault(locale);
    QCOMPARE(NumberText(value), expected);
  }

  void readingText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digital 1 closed") << 2 << 1.0 << u"ΚΛΕΙΣΤΗ"_s;
    // Shows that the limit is "above 0", not "equal to 1": 0.5 is already closed, while 0 and -1
    // are open.
    QTest::newRow("digital 0.5 closed") << 2 << 0.5 << u"ΚΛΕΙΣΤΗ"_s;
    QTest::newRow("digital 0 open") << 2 << 0.0 << u"ΑΝΟΙΧΤΗ"_s;
    QTest::newRow("digital -1 open") << 2 << -1.0 << u"ΑΝΟΙΧΤΗ"_s;
    QTest::newRow("celsius 21.4") << 0 << 21.4 << u"21,4 °C"_s;
    QTest::newRow("celsius 0.04") << 0 << 0.04 << u"0,0 °C"_s;
    QTest::newRow("celsius five digits") << 0 << 12345.67 << u"12345,7 °C"_s;
    QTest::newRow("bar -3") << 3 << -3.0 << u"-3,0 bar"_s;
    QTest::newRow("humidity float") << 1 << double{55.55f} << u"55,6 %RH"_s;
    // Without a unit the text ends at the number, with no trailing space.
    QTest::newRow("unknown 21 no unit") << 21 << 5.0 << u"5,0"_s;
    QTest::newRow("unknown -1 no unit") << -1 << 5.0 << u"5,0"_s;
    // NaN empties the whole text: neither the word for open nor, in the next row, a lone unit is
    // left.
    QTest::newRow("digital NaN") << 2 << std::numeric_limits<double>::quiet_NaN() << u""_s;
    QTest::newRow("analog NaN") << 0 << std::numeric_limits<double>::quiet_NaN() << u""_s;
  }
  void readingText() {
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(ReadingText(static_cast<qint16>(type), value), expected);
  }

  void readingTextAbsent() {
    QCOMPARE(ReadingText(0, std::nullopt), QString());
    QCOMPARE(ReadingText(2, std::nullopt), QString());
  }

  void limitText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("usedFlag");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("in use") << 1 << 1 << 30.0 << u"30,0 %RH"_s;
    QTest::newRow("in use negative float") << 0 << 1 << double{-5.05f} << u"-5,1 °C"_s;
    QTest::newRow("unknown type in use") << 25 << 1 << 7.25 << u"7,3"_s;
    QTest::newRow("flag 0") << 1 << 0 << 30.0 << u""_s;
    // Only the value 1 means in use; a test for "not zero" would let this row and the next one
    // through.
    QTest::newRow("flag 2 is not in use") << 1 << 2 << 30.0 << u""_s;
    QTest::newRow("flag -1 is not in use") << 1 << -1 << 30.0 << u""_s;
    // A digital type has no limit text even when its flag says in use.
    QTest::newRow("digital in use") << 2 << 1 << 1.0 << u""_s;
  }
  void limitText() {
    QFETCH(int, type);
    QFETCH(int, usedFlag);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // The braces make the argument a qint32, while the second call passes a bool. For the flags 2
    // and -1 that bool is false, so both calls must give an empty text.
    QCOMPARE(LimitText(static_cast<qint16>(type), qint32{usedFlag}, value), expected);
    // The flag read as a boolean agrees with the flag column.
    QCOMPARE(LimitText(static_cast<qint16>(type), usedFlag == 1, value), expected);
  }

  // The limit is in use in both calls, so the empty text comes from the missing value alone.
  void limitTextAbsent() {
    QCOMPARE(LimitText(0, qint32{1}, std::nullopt), QString());
    QCOMPARE(LimitText(0, true, std::numeric_limits<double>::quiet_NaN()), QString());
  }
};

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
