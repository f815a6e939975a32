// The event log with a year of events of one system, on SQLite and, when SENTARIX_TEST_PG names a
// server, on PostgreSQL:
//  - the list of the whole year, all sources, all types, all events: the core's list alone, and
//    in the window from the choice of "ΟΛΟΙ" to the rows painted, with the memory it takes above
//    the empty window; beside it the same query run by the sqlite3 shell to /dev/null;
//  - the source list of a system with events of all 25 sources;
//  - marking 10,000 rows: double-click, then the mark button (the rebuild included), and the
//    marking alone.
//   bench_event_log [--events N] [--mark N] [--runs N]
// Runs on the offscreen platform unless another is named.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <algorithm>
#include <cstdio>

#include "app/SystemList.h"
#include "data/SharedConnection.h"
#include "events/EventList.h"
#include "events/EventMarks.h"
#include "events/EventSources.h"
#include "events/Eventsfrm.h"
#include "support/TestDatabases.h"

namespace {

const QString kSerial = QStringLiteral("BENCH-1");
const QString kOther = QStringLiteral("BENCH-2");
// A system whose month holds just the rows to mark, all new.
const QString kMarking = QStringLiteral("BENCH-3");
constexpr int kYear = 2024;

double Ms(const QElapsedTimer& t) {
  return t.nsecsElapsed() / 1e6;
}

// Resident memory of this process, in MB.
double ResidentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return -1;
}

// `events` events of one system over the whole year, every source, half of them read; and the
// events of a second system that the list must leave out.
void Fill(const Database& db, int events, int marks) {
  Transaction t(db);
  Statement system(db, QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, "
                                      "SyI_Locationnumber, SyI_Systemname, SyI_Used, SyI_Online, "
                                      "SyI_Softver, SyI_EventsTable_Pagebyteswritt, "
                                      "SyI_EventsTable_Lastpagesn) VALUES (?, ?, ?, 1, 1, '1.22', "
                                      "100, 1)"));
  system.Run({kSerial, 1, QStringLiteral("ΚΕΝΤΡΙΚΗ ΑΠΟΘΗΚΗ")});
  system.Run({kOther, 2, QVariant()});
  system.Run({kMarking, 3, QStringLiteral("ΜΑΡΚΑΡΙΣΜΑ")});
  Statement point(db, QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, "
                                     "SeI_Sensornumber, SeI_Sensortype, SeI_Sensorname, SeI_Used) "
                                     "VALUES (?, ?, 0, ?, 1)"));
  for (int n = 1; n <= 20; ++n)
    point.Run(
        {kSerial, n, n % 3 == 0 ? QVariant() : QVariant(QStringLiteral("ΘΑΛΑΜΟΣ %1").arg(n))});
  Statement power(db,
                  QStringLiteral("INSERT INTO Powermonitoring_Info (PmI_SyI_Serialnumber, "
                                 "PmI_Powernumber, PmI_Powername, PmI_Used) VALUES (?, ?, ?, 1)"));
  for (int n = 1; n <= 4; ++n) power.Run({kSerial, n, QStringLiteral("ΓΡΑΜΜΗ %1").arg(n)});
  Statement event(db, QStringLiteral("INSERT INTO Events_1 (Event_SyI_Serialnumber, "
                                     "Event_SystemEventSN, Event_Datetime, Event_EventSource, "
                                     "Event_Condition, Event_Value, Event_SeI_Sensortype, "
                                     "Event_Info1, Event_Ack) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  const Moment start = MakeMoment(kYear, 1, 1);
  const qint64 span = 366LL * 86400;
  for (int e = 0; e < events; ++e) {
    const Moment at = start.addSecs(span * e / events);
    const int source = e % 25 + 1;
    QVariant info;
    int condition = e % 2;
    if (source == 21) condition = (e / 25) % 4 == 0 ? 34 : (e / 25) % 2;
    if (source == 22) info = QStringLiteral("%1;%2").arg(e % 20 + 1).arg((e + 7) % 20 + 1);
    if (source == 23) info = QStringLiteral("3;4");
    if (source == 24) info = QStringLiteral("%1;%2").arg(e % 6).arg(e % 2);
    if (source == 25) info = QStringLiteral("%1;%2;4").arg(e % 3).arg(e % 20 + 1);
    event.Run({kSerial, e + 1, at, source, condition,
               source <= 20 ? QVariant(20.0 + e % 70 / 7.0) : QVariant(), source <= 20 ? e % 21 : 0,
               info, e % 2});
  }
  for (int e = 0; e < events / 10; ++e)
    event.Run(
        {kOther, e + 1, start.addSecs(span * e / (events / 10 + 1)), 1, 1, 3.0, 0, QVariant(), 0});
  const Moment march = MakeMoment(kYear, 3, 1);
  for (int e = 0; e < marks; ++e)
    event.Run({kMarking, e + 1, march.addSecs(e * 60), e % 20 + 1, e % 2, 4.0, 0, QVariant(), 0});
  t.Commit();
}

void SqliteShell(const QString& file, const QString& sql) {
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (shell.isEmpty()) {
    std::printf("  sqlite3 shell: not installed\n");
    return;
  }
  QString text = sql;
  text.replace(QStringLiteral("?"), QStringLiteral("'") + kSerial + QStringLiteral("'"));
  QProcess p;
  p.setStandardOutputFile(QStringLiteral("/dev/null"));
  QElapsedTimer t;
  t.start();
  p.start(shell, {file, text});
  p.waitForFinished(-1);
  std::printf("  sqlite3 shell, the same query to /dev/null: %.0f ms (process start included)\n",
              Ms(t));
}

void Measure(Dialect engine, int events, int marks, int runs) {
  ScratchDatabase scratch(engine);
  const Database& db = scratch.Db();
  QElapsedTimer fill;
  fill.start();
  Fill(db, events, marks);
  std::printf("%s: %d events of one system (+%d of another), filled in %.0f ms\n",
              qPrintable(EngineName(engine)), events, events / 10, Ms(fill));

  // The core's list of the whole year, all sources, all types, all events.
  const EventListChoice year =
      MakeEventListChoice({kSerial}, 1, 0, kAllSourcesCode, kWholeYearIndex, kYear - kFirstYear,
                          ListedEvents::All, EventTypeFilter::All);
  double best = 1e9;
  size_t count = 0;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    count = BuildEventList(db, year).size();
    best = std::min(best, Ms(t));
  }
  std::printf("  core list of the year: %zu rows, best of %d %.0f ms\n", count, runs, best);
  if (engine == Dialect::Sqlite)
    SqliteShell(scratch.Location(), SystemEventsQuery(kAllSourcesCode, EventTypeFilter::All,
                                                      ListedEvents::All, engine, year.period));

  // The source list: every source has events.
  best = 1e9;
  for (int i = 0; i < runs * 10; ++i) {
    QElapsedTimer t;
    t.start();
    count = LoadSourceChoices(db, kSerial, 0).size();
    best = std::min(best, Ms(t));
  }
  std::printf("  source list with all 25 sources: %zu entries, best of %d %.2f ms\n", count,
              runs * 10, best);

  // The window: from the choice of "ΟΛΟΙ" to the rows painted.
  SharedConnection::OpenForm(scratch.Form(), scratch.Password());
  {
    SystemSerials serials;
    Eventsfrm w(serials);
    w.show();
    w.MonthSelect()->setCurrentIndex(0);
    w.YearSelect()->setCurrentIndex(kYear - kFirstYear);
    w.FillSystemSelector(0, SystemsOffered::Each);
    w.SystemSelect()->setCurrentIndex(int(serials.list.indexOf(kSerial)));
    w.Option1(1)->click();
    w.Option2(2)->click();
    QApplication::processEvents();
    const double emptyMb = ResidentMb();
    QElapsedTimer t;
    t.start();
    w.MonthSelect()->setCurrentIndex(kWholeYearIndex);
    w.Grid()->viewport()->repaint();
    QApplication::processEvents();
    const double shown = Ms(t);
    std::printf(
        "  window, \"ΟΛΟΙ\" to rows painted: %d rows in %.0f ms, %.0f MB above the window "
        "with the month's list (%.0f MB resident)\n",
        w.Grid()->model()->rowCount(), shown, ResidentMb() - emptyMb, ResidentMb());

    // Marking: a list of `marks` new rows (a month of one system), a double-click, then the
    // mark button; the rebuild that follows is included.
    w.Option1(0)->click();
    w.MonthSelect()->setCurrentIndex(2);
    w.SystemSelect()->setCurrentIndex(int(serials.list.indexOf(kMarking)));
    QApplication::processEvents();
    const int listed = w.Grid()->model()->rowCount();
    t.start();
    w.SelectAllRows();
    w.MarkListedEvents();
    w.Grid()->viewport()->repaint();
    QApplication::processEvents();
    std::printf("  window, double-click and mark as read: %d rows in %.0f ms (%d new left)\n",
                listed, Ms(t), w.Grid()->model()->rowCount());
  }
  SharedConnection::Close();

  // The marking alone, back to new.
  std::vector<EventRowKey> keys;
  for (int n = 1; n <= marks; ++n) keys.push_back({0, n});
  QElapsedTimer t;
  t.start();
  const MarkOutcome outcome = MarkEvents(db, {kMarking}, keys, ReadMark::New);
  std::printf("  core marking of %d rows in one transaction: %.0f ms\n", outcome.marked, Ms(t));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int events = 100000;
  int marks = 10000;
  int runs = 3;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == u"--events") events = std::max(100, args[i + 1].toInt());
    if (args[i] == u"--mark") marks = std::max(1, args[i + 1].toInt());
    if (args[i] == u"--runs") runs = std::max(1, args[i + 1].toInt());
  }
  try {
    for (Dialect engine : TestEngines()) Measure(engine, events, marks, runs);
  } catch (const DbError& e) {
    std::fprintf(stderr, "database error %d: %s\n", e.Number(), e.what());
    return 1;
  }
  return 0;
}
