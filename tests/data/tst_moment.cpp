#include <QTest>

#include "data/Moment.h"

class TestMoment : public QObject {
  Q_OBJECT
 private slots:
  void parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sqlite text") << "2024-03-05 15:07:09" << true << "2024-03-05 15:07:09";
    QTest::newRow("iso T") << "2024-03-05T15:07:09" << true << "2024-03-05 15:07:09";
    QTest::newRow("fraction") << "2024-12-31 23:59:59.750" << true << "2024-12-31 23:59:59";
    QTest::newRow("no seconds") << "2024-03-05 15:07" << true << "2024-03-05 15:07:00";
    QTest::newRow("date only") << "2024-02-29" << true << "2024-02-29 00:00:00";
    // A wall-clock moment inside the spring daylight-saving gap of Europe is a real reading.
    QTest::newRow("dst gap") << "2024-03-31 03:30:00" << true << "2024-03-31 03:30:00";
    QTest::newRow("not leap") << "2023-02-29 00:00:00" << false << "";
    QTest::newRow("hour 24") << "2024-03-05 24:00:00" << false << "";
    QTest::newRow("letters") << "2024-0a-05 10:00:00" << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("slash form") << "05/03/2024 10:00" << false << "";
  }
  void parse() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, expected);
    const auto m = ParseMomentText(text);
    QCOMPARE(m.has_value(), valid);
    if (valid) QCOMPARE(MomentSqlText(*m), expected);
  }

  void naiveKeepsWallClock() {
    const QDateTime local(QDate(2024, 3, 31), QTime(4, 30), Qt::LocalTime);
    const Moment m = NaiveMoment(local);
    QCOMPARE(m.timeSpec(), Qt::UTC);
    QCOMPARE(MomentSqlText(m), QStringLiteral("2024-03-31 04:30:00"));
  }

  void durations_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("same minute") << "2024-01-01 10:00:00"
                                 << "2024-01-01 10:00:59" << 0LL << 59LL;
    QTest::newRow("one boundary") << "2024-01-01 10:00:59"
                                  << "2024-01-01 10:01:00" << 1LL << 1LL;
    QTest::newRow("backwards") << "2024-01-01 10:01:00"
                               << "2024-01-01 10:00:59" << -1LL << -1LL;
    // No daylight-saving hour is lost in March: naive moments count every clock minute.
    QTest::newRow("march night") << "2024-03-31 00:00:00"
                                 << "2024-03-31 06:00:00" << 360LL << 21600LL;
    QTest::newRow("year end") << "2023-12-31 23:59:30"
                              << "2024-01-01 00:00:10" << 1LL << 40LL;
    QTest::newRow("before 1970") << "1969-12-31 23:59:59"
                                 << "1970-01-01 00:00:00" << 1LL << 1LL;
  }
  void durations() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(qint64, minutes);
    QFETCH(qint64, seconds);
    const Moment a = *ParseMomentText(from), b = *ParseMomentText(to);
    QCOMPARE(MinutesBetween(a, b), minutes);
    QCOMPARE(SecondsBetween(a, b), seconds);
  }

  void roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("2.5") << 2.5 << 2LL;
    QTest::newRow("3.5") << 3.5 << 4LL;
    QTest::newRow("-2.5") << -2.5 << -2LL;
    QTest::newRow("-3.5") << -3.5 << -4LL;
    QTest::newRow("0.5") << 0.5 << 0LL;
    QTest::newRow("2.4999") << 2.4999 << 2LL;
    QTest::newRow("2.5001") << 2.5001 << 3LL;
    QTest::newRow("-0.4") << -0.4 << 0LL;
    QTest::newRow("-0.6") << -0.6 << -1LL;
  }
  void roundHalfEven() {
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(RoundHalfEven(value), expected);
  }
};

QTEST_GUILESS_MAIN(TestMoment)
#include "tst_moment.moc"
