/*
 * Checks how WatchSettings passes through the settings store: the defaults when nothing is stored,
 * a round trip through Write and Read, and the defaults again for values that cannot be used. A
 * test makes its ScratchSettings before it touches the store.
 */
#include <QTest>

#include "support/ScratchSettings.h"
#include "watch/WatchSettings.h"

// Needed for the struct to be a column of test data; it has to stand at global scope, ahead of the
// first addColumn that names the type.
Q_DECLARE_METATYPE(WatchSettings)

class TestWatchSettings : public QObject {
  Q_OBJECT
 private slots:
  void absentSectionGivesTheDefaults() {
    ScratchSettings scratch;
    const WatchSettings s = WatchSettings::Read();
    QVERIFY(s.newAlarms && s.systemsUnavailable && s.newFaults && s.databaseLostBack);
    QVERIFY(!s.alarmSound);
    QCOMPARE(s.staleMinutes, 5);
    QVERIFY(!s.keepInTray);
  }

  void writtenSettingsReadBack_data() {
    QTest::addColumn<WatchSettings>("settings");
    WatchSettings s;
    s.newAlarms = false;
    s.databaseLostBack = false;
    s.alarmSound = true;
    s.staleMinutes = 30;
    s.keepInTray = true;
    QTest::newRow("several changed") << s;
    // Back to the defaults, so that this row changes the switches the first one left alone.
    // Between them the rows change each field that the defaults test looks at, and one forgotten
    // by Write or Read would show.
    s = {};
    s.systemsUnavailable = false;
    s.newFaults = false;
    s.staleMinutes = WatchSettings::kMaxStaleMinutes;
    QTest::newRow("the others changed") << s;
  }
  void writtenSettingsReadBack() {
    QFETCH(WatchSettings, settings);
    ScratchSettings scratch;
    QVERIFY(settings.Write().saved);
    QVERIFY(WatchSettings::Read() == settings);
    // A section of its own, beside the connection's.
    QCOMPARE(SettingsStore::Read(SettingsKeys::Watch, SettingsKeys::StaleMinutes),
             QString::number(settings.staleMinutes));
  }

  // A value written by hand that the program cannot use keeps its default.
  void unusableValuesKeepTheirDefaults_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("minutes zero") << SettingsKeys::StaleMinutes << QStringLiteral("0");
    QTest::newRow("minutes not a number") << SettingsKeys::StaleMinutes << QStringLiteral("πέντε");
    // A day has 24 * 60 = 1440 minutes, so this is one too many.
    QTest::newRow("minutes beyond a day") << SettingsKeys::StaleMinutes << QStringLiteral("1441");
    QTest::newRow("switch as a word") << SettingsKeys::NewAlarms << QStringLiteral("yes");
    QTest::newRow("switch as 2") << SettingsKeys::KeepInTray << QStringLiteral("2");
  }
  void unusableValuesKeepTheirDefaults() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    ScratchSettings scratch;
    QVERIFY(SettingsStore::Write(SettingsKeys::Watch, key, value).saved);
    // The whole struct is compared, so an unusable value may not disturb the other fields either.
    QVERIFY(WatchSettings::Read() == WatchSettings{});
  }
};

QTEST_GUILESS_MAIN(TestWatchSettings)
#include "tst_watch_settings.moc"
