// The .csv files of the lists: the form of a field, a reading's number and unit, and a written
// file as Python's csv module and Gnumeric read it back.
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "data/CsvFile.h"
#include "support/CsvReading.h"

using namespace Qt::StringLiterals;

namespace {

const QLocale kGreek(QLocale::Greek, QLocale::Greece);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Texts that a plain split at ';' and at line ends would cut.
const QList<QStringList> kAwkwardRows = {
    {u"ΣΥΣΤΗΜΑ"_s, u"ΜΗΝΥΜΑ"_s, u"ΤΙΜΗ"_s},
    {u"ΑΠΟΘΗΚΗ; ΒΟΡΡΑΣ [1] (SX-1)"_s, u"ΕΚΤΟΣ ΟΡΙΩΝ: 21,4 °C"_s, u"21,4"_s},
    {u"Το \"ΨΥΓΕΙΟ\""_s, u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:ΚΑΝΟΝΙΚΗ \r\n[1] Ανώνυμη ζώνη:ΔΙΑΚΟΠΗ "_s, u""_s},
    {u""_s, u"μία\nγραμμή"_s, u"-0,5"_s},
    {u"x"_s, u""_s, u""_s},
};

}  // namespace

class TestCsvFile : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void cleanup() { QLocale::setDefault(QLocale::system()); }

  void fieldForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << u"ΑΠΟΘΗΚΗ [1]"_s << u"ΑΠΟΘΗΚΗ [1]"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("separator") << u"Α;Β"_s << u"\"Α;Β\""_s;
    QTest::newRow("quote") << u"Το \"ΨΥΓΕΙΟ\""_s << u"\"Το \"\"ΨΥΓΕΙΟ\"\"\""_s;
    QTest::newRow("CR LF") << u"α\r\nβ"_s << u"\"α\r\nβ\""_s;
    QTest::newRow("LF") << u"α\nβ"_s << u"\"α\nβ\""_s;
    QTest::newRow("decimal comma") << u"21,4"_s << u"\"21,4\""_s;
    QTest::newRow("decimal point") << u"21.4"_s << u"21.4"_s;
  }
  void fieldForm() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvField(text), field);
    QCOMPARE(CsvLine({text, text}), field + u';' + field);
  }

  void readingFields_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("type");
    QTest::addColumn<std::optional<double>>("value");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");
    using V = std::optional<double>;
    QTest::newRow("Greek, °C") << kGreek << 0 << V(21.44) << u"21,4"_s << u"°C"_s;
    QTest::newRow("English, °C") << kEnglish << 0 << V(21.44) << u"21.4"_s << u"°C"_s;
    QTest::newRow("negative %RH") << kGreek << 1 << V(-3.45f) << u"-3,5"_s << u"%RH"_s;
    QTest::newRow("no value") << kGreek << 3 << V() << QString() << u"bar"_s;
    QTest::newRow("not a number") << kGreek << 3 << V(std::nan("")) << QString() << u"bar"_s;
    QTest::newRow("digital, closed") << kGreek << 2 << V(1.0) << QString() << QString();
    QTest::newRow("digital, no value") << kGreek << 2 << V() << QString() << QString();
    QTest::newRow("unknown type") << kGreek << -1 << V(7.0) << u"7,0"_s << QString();
  }
  void readingFields() {
    QFETCH(QLocale, locale);
    QFETCH(int, type);
    QFETCH(std::optional<double>, value);
    QFETCH(QString, number);
    QFETCH(QString, unit);
    QLocale::setDefault(locale);
    const ReadingFields fields = ReadingFieldsOf(qint16(type), value);
    QCOMPARE(fields.number, number);
    QCOMPARE(fields.unit, unit);
  }

  // Byte-order mark, CR LF after every line, and every field back whole through Python.
  void readBackByPython() {
    const QString path = dir_.filePath(u"awkward.csv"_s);
    QVERIFY(!WriteCsvFile(path, kAwkwardRows.size(), [](qsizetype r) { return kAwkwardRows[r]; }));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), kAwkwardRows.size() + 1);  // one inside a field
    QCOMPARE(csv_reading::ReadWithPython(path), kAwkwardRows);
  }

  // Gnumeric opens the file as one table: the same texts in the same cells, and the numbers as
  // numbers it adds, with the decimal separator of its locale.
  void readBackByGnumeric_data() {
    QTest::addColumn<bool>("greek");
    QTest::addColumn<QString>("sum");
    QTest::newRow("Greek") << true << u"17,9"_s;
    QTest::newRow("C") << false << u"17.9"_s;
  }
  void readBackByGnumeric() {
    QFETCH(bool, greek);
    QFETCH(QString, sum);
    if (greek) QVERIFY2(!csv_reading::GreekLocaleFolder().isEmpty(), "no Greek locale made");
    QLocale::setDefault(greek ? kGreek : kEnglish);
    const double values[] = {21.4, -3.5, 0.0};
    QList<QStringList> rows = {{u"ΗΜΕΡΟΜΗΝΙΑ"_s, u"ΕΝΔΕΙΞΗ"_s, u"ΤΙΜΗ"_s, u"ΜΟΝΑΔΑ"_s}};
    for (int i = 0; i < 3; ++i) {
      const ReadingFields f = ReadingFieldsOf(0, values[i]);
      rows << QStringList{u"0%1/03/2024 - 10:00"_s.arg(i + 1), f.number + u' ' + f.unit, f.number,
                          f.unit};
    }
    rows << QStringList{u"04/03/2024 - 10:00"_s, u"ΑΠΟΘΗΚΗ; \"ΒΟΡΡΑΣ\"\r\nδεύτερη"_s, QString(),
                        QString()};
    const QString path = dir_.filePath(greek ? u"greek.csv"_s : u"c.csv"_s);
    QVERIFY(!WriteCsvFile(path, rows.size(), [&](qsizetype r) { return rows[r]; }));
    const QList<QStringList> cells =
        csv_reading::ReadWithGnumeric(path, greek, u"F1"_s, u"=SUM(C2:C5)"_s);
    QCOMPARE(cells.size(), rows.size());
    QCOMPARE(cells[0].value(5), sum);
    for (qsizetype r = 0; r < rows.size(); ++r)
      for (qsizetype c = 0; c < 4; ++c) {
        // Gnumeric writes its own line ends inside a cell.
        QString expected = rows[r][c];
        expected.replace(u"\r\n"_s, u"\n"_s);
        // A number comes back as Gnumeric writes it: "0" for "0,0".
        if (c == 2 && r >= 1 && r <= 3)
          expected = (greek ? kGreek : kEnglish).toString(values[r - 1]);
        QCOMPARE(cells[r].value(c), expected);
      }
  }
};

QTEST_GUILESS_MAIN(TestCsvFile)
#include "tst_csv_file.moc"
