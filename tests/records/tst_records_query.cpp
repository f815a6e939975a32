/*
 * Checks how records are read from a database and how they are turned into texts and colours. The
 * query tests fill a scratch database through the fixture, get the point from LoadPointChoices()
 * as a choice list would offer it, and pass it with a PeriodOf() period to ReadRecords(). Most of
 * them run once per available database engine. The text and colour tests need no database: they
 * build a point and a sample by hand and compare the results with the limits of 8 and 2 that most
 * cases share.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "RecordsFixture.h"
#include "data/Colours.h"
#include "records/RecordCells.h"
#include "records/RecordsQuery.h"
#include "support/TestDatabases.h"

using namespace recordsfixture;

namespace {

// The quote is deliberate: a serial number pasted into the SQL text instead of being bound would
// break the statement.
const QString kSerial = QStringLiteral("SX-'01");

// Looks the point up through the list under test, so it has to have a records counter above 0 to
// be found. The entry without a serial number is passed over. A number that is not in the list
// gives a default point.
MonitoringPoint ChoiceOf(const Database& db, int number) {
  for (const MonitoringPoint& c : LoadPointChoices(db, kSerial))
    if (c.pointNumber == number && !c.serial.isEmpty()) return c;
  return {};
}

// The texts stop at the minute, so a record at 23:59:59 is expected as "23:59".
QStringList Dates(const std::vector<RecordSample>& rows) {
  QStringList out;
  for (const RecordSample& r : rows) out << RecordDateText(r.moment);
  return out;
}

}  // namespace

class TestRecordsQuery : public QObject {
  Q_OBJECT
 private slots:
  // Months count from 0, with 12 for the whole year, and years count from 2000: 2 and 24 mean
  // March 2024. The end is the last second of the period, not the start of the next one.
  void periods_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<Moment>("start");
    QTest::addColumn<Moment>("end");
    QTest::newRow("March") << 2 << 24 << MakeMoment(2024, 3, 1)
                           << MakeMoment(2024, 3, 31, 23, 59, 59);
    QTest::newRow("leap February")
        << 1 << 24 << MakeMoment(2024, 2, 1) << MakeMoment(2024, 2, 29, 23, 59, 59);
    QTest::newRow("February") << 1 << 23 << MakeMoment(2023, 2, 1)
                              << MakeMoment(2023, 2, 28, 23, 59, 59);
    QTest::newRow("December ends in its own year")
        << 11 << 24 << MakeMoment(2024, 12, 1) << MakeMoment(2024, 12, 31, 23, 59, 59);
    QTest::newRow("whole year") << 12 << 24 << MakeMoment(2024, 1, 1)
                                << MakeMoment(2024, 12, 31, 23, 59, 59);
    // 255 is 2255, the highest year tested.
    QTest::newRow("last year of the list")
        << 12 << 255 << MakeMoment(2255, 1, 1) << MakeMoment(2255, 12, 31, 23, 59, 59);
  }
  void periods() {
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(Moment, start);
    QFETCH(Moment, end);
    const RecordsPeriod p = PeriodOf(month, year);
    QCOMPARE(p.start, start);
    QCOMPARE(p.end, end);
  }

  // The records of a period, both ends included, and nothing of the moments just outside it.
  void recordsOfPeriod_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("dates");
    for (Dialect engine : TestEngines()) {
      const QByteArray e = EngineName(engine).toLatin1();
      QTest::newRow(e + " February of a leap year")
          << int(engine) << 1
          << QStringList{u"29/02/2024 - 23:59"_qs, u"29/02/2024 - 12:00"_qs,
                         u"01/02/2024 - 00:00"_qs};
      QTest::newRow(e + " December")
          << int(engine) << 11 << QStringList{u"31/12/2024 - 23:59"_qs, u"01/12/2024 - 00:00"_qs};
      QTest::newRow(e + " whole year")
          << int(engine) << 12 << QStringList{u"31/12/2024 - 23:59"_qs, u"01/12/2024 - 00:00"_qs,
                                              u"15/03/2024 - 09:05"_qs, u"29/02/2024 - 23:59"_qs,
                                              u"29/02/2024 - 12:00"_qs, u"01/02/2024 - 00:00"_qs,
                                              u"01/01/2024 - 00:00"_qs};
      QTest::newRow(e + " empty month") << int(engine) << 5 << QStringList{};
    }
  }
  void recordsOfPeriod() {
    QFETCH(int, engine);
    QFETCH(int, month);
    QFETCH(QStringList, dates);
    ScratchDatabase scratch{Dialect(engine)};
    const Database& db = scratch.Db();
    AddPoint(db, kSerial, {.number = 1});
    int sn = 1;
    // The first and last moments lie one second before 2024 and exactly at the start of 2025, so a
    // bound that is off by a second brings one of them in. Sequence numbers rise with time here,
    // which makes the expected order simply the reverse of this list.
    for (const Moment& at :
         {MakeMoment(2023, 12, 31, 23, 59, 59), MakeMoment(2024, 1, 1), MakeMoment(2024, 2, 1),
          MakeMoment(2024, 2, 29, 12, 0), MakeMoment(2024, 2, 29, 23, 59, 59),
          MakeMoment(2024, 3, 15, 9, 5), MakeMoment(2024, 12, 1),
          MakeMoment(2024, 12, 31, 23, 59, 59), MakeMoment(2025, 1, 1)})
      AddRecord(db, kSerial, 1, sn++, at, 5.0);
    // Another point of the same system and the same point of another system are not read.
    AddRecord(db, kSerial, 2, 1, MakeMoment(2024, 2, 10), 5.0);
    // Both extra records fall inside February, so only the conditions on system and point can keep
    // them out.
    AddRecord(db, QStringLiteral("SX-02"), 1, 1, MakeMoment(2024, 2, 10), 5.0);
    const auto rows = ReadRecords(db, ChoiceOf(db, 1), PeriodOf(month, 24));
    QCOMPARE(Dates(rows), dates);
  }

  // Newest first is by sequence number, not by moment nor by the order rows were written.
  void newestFirstBySequence_data() { AddEngineRows(); }
  void newestFirstBySequence() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddPoint(db, kSerial, {.number = 3});
    // Sequence numbers 20, 5 and 12 are expected back as 20, 12, 5, which is the values 1, 3, 2.
    // Sorting by moment would give 2, 3, 1 and the order of writing 1, 2, 3.
    AddRecord(db, kSerial, 3, 20, MakeMoment(2024, 5, 1, 10, 0), 1.0);
    AddRecord(db, kSerial, 3, 5, MakeMoment(2024, 5, 3, 10, 0), 2.0);
    AddRecord(db, kSerial, 3, 12, MakeMoment(2024, 5, 2, 10, 0), 3.0);
    const auto rows = ReadRecords(db, ChoiceOf(db, 3), PeriodOf(4, 24));
    // Comes before the indexing: a failed comparison leaves the test, so the rows below are not
    // read from a list that is too short.
    QCOMPARE(rows.size(), std::size_t(3));
    QCOMPARE(rows[0].value, 1.0f);
    QCOMPARE(rows[1].value, 3.0f);
    QCOMPARE(rows[2].value, 2.0f);
    QCOMPARE(rows[0].moment, MakeMoment(2024, 5, 1, 10, 0));
  }

  void pointChoices_data() { AddEngineRows(); }
  void pointChoices() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    // Added out of order, to show that the list is sorted by number. 12 has to come after 7, which
    // a sort by text would get wrong.
    AddPoint(db, kSerial, {.number = 12, .name = QStringLiteral("ΘΑΛΑΜΟΣ")});
    // A NULL name and an empty one, as for point 7, have to get the same substitute text.
    AddPoint(db, kSerial, {.number = 3, .name = QVariant()});
    AddPoint(db, kSerial, {.number = 7, .name = QString(u""_qs)});
    // One counter above 0 is enough for a point to be listed.
    AddPoint(db, kSerial, {.number = 5, .pageBytes = 0, .lastPage = 4});
    // Without records: both counters at 0, even with rows in Records.
    AddPoint(db, kSerial, {.number = 1, .pageBytes = 0, .lastPage = 0});
    AddRecord(db, kSerial, 1, 1, MakeMoment(2024, 5, 1), 1.0);
    AddPoint(db, QStringLiteral("SX-02"), {.number = 2});
    const PointChoiceList choices = LoadPointChoices(db, kSerial);
    // The blank entry at the front and points 3, 5, 7 and 12. Point 1 has no records by its
    // counters and point 2 belongs to another system.
    QCOMPARE(choices.size(), std::size_t(5));
    QVERIFY(choices[0].serial.isEmpty());
    QStringList texts;
    for (std::size_t k = 1; k < choices.size(); ++k) {
      QCOMPARE(choices[k].serial, kSerial);
      texts << PointEntryText(choices[k]);
    }
    QCOMPARE(texts, (QStringList{u"[3] Ανώνυμη ζώνη"_qs, u"[5] ΨΥΓΕΙΟ"_qs, u"[7] Ανώνυμη ζώνη"_qs,
                                 u"[12] ΘΑΛΑΜΟΣ"_qs}));
    // The last entry is point 12, which kept the fixture's default limits.
    QCOMPARE(choices[4].maxLimit, 8.0f);
    QCOMPARE(choices[4].minLimit, 2.0f);
    QVERIFY(choices[4].maxLimitUsed && choices[4].minLimitUsed);
  }

  void failedQueryThrows() {
    ScratchDatabase scratch(Dialect::Sqlite);
    // Without the table the query has to fail, and the error must reach the caller instead of
    // looking like a period without records. The point is filled by hand, as no row for it was
    // added.
    scratch.Db().Execute(QStringLiteral("DROP TABLE Records"));
    MonitoringPoint p;
    p.serial = kSerial;
    p.pointNumber = 1;
    QVERIFY_THROWS_EXCEPTION(DbError, ReadRecords(scratch.Db(), p, PeriodOf(0, 24)));
  }

  void readingTexts_data() {
    QTest::addColumn<int>("pointType");
    QTest::addColumn<int>("sampleType");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");  // 0 none, 1 dark red, 2 blue
    QTest::newRow("inside") << 0 << 0 << 5.0f << Local(u"5.0 °C"_qs) << 0;
    // Shown as 8.0 but still above the limit: the colour comes from the exact value, not from the
    // rounded text. 1.96 is the same case at the lower limit.
    QTest::newRow("above") << 0 << 0 << 8.04f << Local(u"8.0 °C"_qs) << 1;
    QTest::newRow("equal to the upper limit") << 0 << 0 << 8.0f << Local(u"8.0 °C"_qs) << 0;
    QTest::newRow("below") << 0 << 0 << 1.96f << Local(u"2.0 °C"_qs) << 2;
    QTest::newRow("equal to the lower limit") << 0 << 0 << 2.0f << Local(u"2.0 °C"_qs) << 0;
    // 9.5 is above the limit of 8, but the sample's type differs from the point's, so the limits
    // do not apply. The unit follows the sample.
    QTest::newRow("another type keeps its unit") << 0 << 3 << 9.5f << Local(u"9.5 bar"_qs) << 0;
    QTest::newRow("another type below") << 0 << 1 << -1.0f << Local(u"-1.0 %RH"_qs) << 0;
    // For type 2 a value above 0 reads as closed, while 0 and negative values read as open. The
    // limits play no part, even for 9.
    QTest::newRow("digital 1") << 2 << 2 << 1.0f << u"ΚΛΕΙΣΤΗ"_qs << 0;
    QTest::newRow("digital 0") << 2 << 2 << 0.0f << u"ΑΝΟΙΧΤΗ"_qs << 0;
    QTest::newRow("digital negative") << 2 << 2 << -1.0f << u"ΑΝΟΙΧΤΗ"_qs << 0;
    QTest::newRow("digital above the limit values") << 2 << 2 << 9.0f << u"ΚΛΕΙΣΤΗ"_qs << 0;
    // Five digits before the decimal sign, to show that no thousands separator is put in.
    QTest::newRow("no grouping") << 17 << 17 << 12345.67f << Local(u"12345.7 ppm"_qs) << 1;
  }
  void readingTexts() {
    QFETCH(int, pointType);
    QFETCH(int, sampleType);
    QFETCH(float, value);
    QFETCH(QString, text);
    QFETCH(int, colour);
    MonitoringPoint point;
    point.pointType = std::uint8_t(pointType);
    point.maxLimit = 8.0f;
    point.minLimit = 2.0f;
    point.maxLimitUsed = point.minLimitUsed = true;
    const RecordSample sample{value, MakeMoment(2024, 3, 5, 9, 5), std::uint8_t(sampleType)};
    QCOMPARE(RecordReadingText(sample), text);
    const auto c = RecordColour(sample, point);
    // Checked first because the colour is read through the optional below, which has to hold a
    // value then.
    QCOMPARE(c.has_value(), colour != 0);
    if (colour == 1) QVERIFY(*c == Colours::kDarkRed);
    if (colour == 2) QVERIFY(*c == Colours::kBlue);
    QCOMPARE(RecordDateText(sample.moment), u"05/03/2024 - 09:05"_qs);
  }

  void limitsNotInForce() {
    MonitoringPoint point;
    point.maxLimit = 8.0f;
    point.minLimit = 2.0f;
    point.maxLimitUsed = true;
    PointLimits limits = LimitsOf(point);
    // The limit text is the number alone, and the caption adds the unit. A limit that is not in
    // force leaves both empty.
    QCOMPARE(limits.maxLimitText, Local(u"8.0"_qs));
    QCOMPARE(limits.maxCaption, Local(u"8.0 °C"_qs));
    QCOMPARE(limits.minLimitText, QString());
    QCOMPARE(limits.minCaption, QString());
    // A reading below a limit that is not in force is not coloured.
    QVERIFY(!RecordColour({1.0f, Moment(), 0}, point));
    // Type 2 is digital: now both limits are in force, yet all four texts have to be empty.
    point.pointType = 2;
    point.minLimitUsed = true;
    limits = LimitsOf(point);
    QVERIFY(limits.maxLimitText.isEmpty() && limits.minLimitText.isEmpty());
    QVERIFY(limits.maxCaption.isEmpty() && limits.minCaption.isEmpty());
  }

  // A reading or limit that is NaN (NULL) or infinite is shown empty and colours nothing; the
  // other, finite limit still does.
  void missingNumbersColourNothing_data() {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("maxLimit");
    QTest::addColumn<float>("minLimit");
    QTest::addColumn<int>("colour");  // 0 none, 1 dark red, 2 blue
    QTest::newRow("NaN reading") << nan << 8.0f << 2.0f << 0;
    QTest::newRow("infinite reading") << inf << 8.0f << 2.0f << 0;
    QTest::newRow("minus infinite reading") << -inf << 8.0f << 2.0f << 0;
    QTest::newRow("NaN upper limit") << 9.0f << nan << 2.0f << 0;
    // A plain comparison would colour this one, since 5 is greater than minus infinity. The
    // infinite lower limit is the same case the other way round.
    QTest::newRow("minus infinite upper limit") << 5.0f << -inf << 2.0f << 0;
    QTest::newRow("infinite lower limit") << 5.0f << 8.0f << inf << 0;
    // The unusable upper limit must not stop the check of the lower one: 1 is below 2 and gives
    // blue.
    QTest::newRow("below, the upper limit minus infinite") << 1.0f << -inf << 2.0f << 2;
    QTest::newRow("above, the lower limit infinite") << 9.0f << 8.0f << inf << 1;
    QTest::newRow("both limits missing") << 5.0f << -inf << nan << 0;
  }
  void missingNumbersColourNothing() {
    QFETCH(float, value);
    QFETCH(int, colour);
    MonitoringPoint point;
    QFETCH(float, maxLimit);
    QFETCH(float, minLimit);
    point.maxLimit = maxLimit;
    point.minLimit = minLimit;
    point.maxLimitUsed = point.minLimitUsed = true;
    const RecordSample sample{value, MakeMoment(2024, 3, 5, 9, 5), 0};
    // Only the reading decides the text, so the cases with a finite reading and a bad limit are
    // left out here.
    if (!std::isfinite(value)) QCOMPARE(RecordReadingText(sample), QString());
    const auto c = RecordColour(sample, point);
    QCOMPARE(c.has_value(), colour != 0);
    if (colour == 1) QVERIFY(*c == Colours::kDarkRed);
    if (colour == 2) QVERIFY(*c == Colours::kBlue);
  }

  void nullValueShowsNothing_data() { AddEngineRows(); }
  void nullValueShowsNothing() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddPoint(db, kSerial, {.number = 1});
    // The empty QVariant is stored as NULL and has to come back as NaN. Read as 0, it would be
    // shown as a real reading and coloured as below the limit of 2.
    AddRecord(db, kSerial, 1, 1, MakeMoment(2024, 5, 1), QVariant());
    const auto rows = ReadRecords(db, ChoiceOf(db, 1), PeriodOf(4, 24));
    // The record is kept as a row even without a value, so its moment can still be shown.
    QCOMPARE(rows.size(), std::size_t(1));
    QVERIFY(std::isnan(rows[0].value));
    QCOMPARE(RecordReadingText(rows[0]), QString());
    QVERIFY(!RecordColour(rows[0], ChoiceOf(db, 1)));
  }
};

// Runs without a display, as nothing here needs a window.
QTEST_GUILESS_MAIN(TestRecordsQuery)
#include "tst_records_query.moc"
