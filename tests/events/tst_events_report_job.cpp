// The events report's job without a window on SQLite and PostgreSQL: the system found by its
// serial or as all systems, the source by its code, the list read for the period and the read
// state, the paragraph's texts, and each reason for no report; and the systems a report may name.
#include <QTest>
#include <map>

#include "app/SystemList.h"
#include "events/EventsFixture.h"
#include "events/EventsReportJob.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;
using namespace events_fixture;

namespace {

const QString kFirst = u"S-1"_s;
const QString kSecond = u"S-2"_s;
const QString kQuiet = u"S-3"_s;
// The one entry of the source list that is never looked up.
constexpr qint16 kUnlisted = 1000;

Moment March(int day) {
  return MakeMoment(2024, 3, day, 12);
}

// Two systems with events, the first with a named point and power, and one that never stored
// any. The second system's only event is of February.
void Fill(const Database& db) {
  AddSystem(db, kFirst, u"Α"_s, 1);
  AddSystem(db, kSecond, u"Β"_s, 2);
  AddSystem(db, kQuiet, u"Γ"_s, 3, 0, 0);
  AddPoint(db, kFirst, 3, u"ΨΥΓΕΙΟ"_s);
  AddEvent(db, kFirst, Event(1, March(2), 2, 1));
  AddEvent(db, kFirst, Event(2, March(3), 3, 0, 4.0, 0, QVariant(), 1));
  AddEvent(db, kFirst, Event(3, March(4), 21, 1));
  AddEvent(db, kSecond, Event(1, MakeMoment(2024, 2, 10), 22, 1));
}

// The rows of a list as "serial:sequence", in list order, the serial found as marking finds it.
QString Keys(const std::vector<EventListRow>& rows, const SystemSerials& serials) {
  QStringList keys;
  for (const EventListRow& row : rows)
    keys << serials.list.value(row.key.systemIndex) + u':' +
                QString::number(row.key.sequence.value_or(-1));
  return keys.join(u' ');
}

}  // namespace

class TestEventsReportJob : public QObject {
  Q_OBJECT
 private slots:
  void orders_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("serial");  // "" for all systems
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("sourceText");
    QTest::addColumn<QString>("monthText");

    const int all = int(EventTypeFilter::All);
    const int every = int(ListedEvents::All);
    const int ready = int(EventsReportFound::Ready);
    const int unknown = int(EventsReportFound::UnknownSystem);
    const int notStored = int(EventsReportFound::SourceNotStored);
    for (Dialect d : TestEngines()) {
      const auto row = [&](const char* name) -> QTestData& {
        return QTest::addRow("%s, %s", qPrintable(EngineName(d)), name) << int(d);
      };
      row("one system, every source")
          << kFirst << int(kAllSourcesCode) << all << 2 << every << ready << kFirst
          << u"S-1:3 S-1:2 S-1:1"_s << u"ΟΛΑ"_s << u"Μαρτιος"_s;
      row("a named point, restorations")
          << kFirst << 3 << int(EventTypeFilter::Restorations) << 2 << every << ready << kFirst
          << u"S-1:2"_s << u"[3] ΨΥΓΕΙΟ"_s << u"Μαρτιος"_s;
      row("new events only") << kFirst << int(kAllSourcesCode) << all << 2
                             << int(ListedEvents::NewOnly) << ready << kFirst << u"S-1:3 S-1:1"_s
                             << u"ΟΛΑ"_s << u"Μαρτιος"_s;
      row("all systems, the whole year")
          << QString() << int(kAllSourcesCode) << all << kWholeYearIndex << every << ready << u"*"_s
          << u"S-1:3 S-1:2 S-1:1 S-2:1"_s << u"ΟΛΑ"_s << u"ΟΛΟΙ"_s;
      row("all systems, a month without the second's event")
          << QString() << int(kAllSourcesCode) << all << 2 << every << ready << u"*"_s
          << u"S-1:3 S-1:2 S-1:1"_s << u"ΟΛΑ"_s << u"Μαρτιος"_s;
      // A system that never stored an event still has its report, with empty columns.
      row("never stored, every source") << kQuiet << int(kAllSourcesCode) << all << 2 << every
                                        << ready << kQuiet << QString() << u"ΟΛΑ"_s << u"Μαρτιος"_s;
      row("never stored, a point") << kQuiet << 1 << all << 2 << every << notStored << kQuiet
                                   << QString() << QString() << QString();
      row("a source the system never stored") << kSecond << 21 << all << 2 << every << notStored
                                              << kSecond << QString() << QString() << QString();
      row("a source no system has") << QString() << int(kUnlisted) << all << 2 << every << notStored
                                    << u"*"_s << QString() << QString() << QString();
      row("unknown serial") << u"S-9"_s << int(kAllSourcesCode) << all << 2 << every << unknown
                            << QString() << QString() << QString() << QString();
      // "*" is the serial of no system: all systems are asked for as such.
      row("the serial of all systems")
          << u"*"_s << int(kAllSourcesCode) << all << 2 << every << unknown << QString()
          << QString() << QString() << QString();
    }
  }
  void orders() {
    QFETCH(QString, serial);
    QFETCH(int, code);
    QFETCH(int, type);
    QFETCH(int, month);
    QFETCH(int, listed);
    QFETCH(int, found);
    QFETCH(QString, chosen);
    QFETCH(QString, keys);
    QFETCH(QString, sourceText);
    QFETCH(QString, monthText);

    ScratchDatabase scratch(CurrentEngine());
    Fill(scratch.Db());
    EventsReportOrder order;
    if (!serial.isEmpty()) order.serial = serial;
    order.code = qint16(code);
    order.type = EventTypeFilter(type);
    order.monthIndex = month;
    order.year = 2024;
    order.listed = ListedEvents(listed);
    SystemSerials serials;
    const EventsReportJob job = ReadEventsReport(scratch.Db(), order, serials);

    QCOMPARE(int(job.found), found);
    if (job.found == EventsReportFound::UnknownSystem) return;
    QCOMPARE(job.serial, chosen);
    if (job.found != EventsReportFound::Ready) return;
    QCOMPARE(Keys(job.rows, serials), keys);
    const EventsReportChoices& choices = job.choices;
    const std::map<QString, QString> systemTexts = {{kFirst, SystemEntryText(u"Α"_s, 1, kFirst)},
                                                    {kQuiet, SystemEntryText(u"Γ"_s, 3, kQuiet)},
                                                    {u"*"_s, u"ΟΛΑ"_s}};
    QCOMPARE(choices.systemText, systemTexts.at(chosen));
    QCOMPARE(choices.sourceText, sourceText);
    QCOMPARE(choices.monthText, monthText);
    QCOMPARE(choices.yearText, u"2024"_s);
    QCOMPARE(choices.type, EventTypeFilter(type));
    QCOMPARE(choices.listed, ListedEvents(listed));
    // The serial list is the selector's, as the window leaves it for marking.
    QCOMPARE(serials.list, (QStringList{kFirst, kSecond, kQuiet, u"*"_s}));
  }

  // The systems a report from the command line may name: those in use, never "ΟΛΑ".
  void systemInUse_data() { AddEngineRows(); }
  void systemInUse() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    Fill(db);
    AddSystem(db, u"S-4"_s, u"Δ"_s, 4, 100, 1, 0);
    QVERIFY(SystemInUse(db, kFirst));
    QVERIFY(SystemInUse(db, kQuiet));
    QVERIFY(!SystemInUse(db, u"S-4"_s));
    QVERIFY(!SystemInUse(db, u"S-9"_s));
    QVERIFY(!SystemInUse(db, u"*"_s));
    QVERIFY(!SystemInUse(db, QString()));
  }

  void oneSystemInUse_data() { AddEngineRows(); }
  void oneSystemInUse() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    EventsReportOrder order;
    order.monthIndex = 2;
    order.year = 2024;
    SystemSerials serials;
    QCOMPARE(int(ReadEventsReport(db, order, serials).found),
             int(EventsReportFound::NoSystemInUse));
    // Without a second system the selector offers no "ΟΛΑ": all systems are the one.
    AddSystem(db, kFirst, u"Α"_s, 1);
    AddEvent(db, kFirst, Event(1, March(2), 2, 1));
    const EventsReportJob job = ReadEventsReport(db, order, serials);
    QCOMPARE(int(job.found), int(EventsReportFound::Ready));
    QCOMPARE(job.serial, kFirst);
    QCOMPARE(job.choices.systemText, SystemEntryText(u"Α"_s, 1, kFirst));
    QCOMPARE(Keys(job.rows, serials), u"S-1:1"_s);
  }
};

QTEST_MAIN(TestEventsReportJob)
#include "tst_events_report_job.moc"
