#include <QTest>
#include <tuple>

#include "StatusFixture.h"
#include "app/MessageChecks.h"
#include "app/SystemList.h"
#include "data/Units.h"
#include "print/FixedPageDevice.h"
#include "status/StatusRefresh.h"
#include "status/StatusReport.h"
#include "support/TestDatabases.h"

using namespace fixture;
using namespace Qt::StringLiterals;

namespace {

// Every statement is a round trip on a remote server; a refresh sends at most this many however
// many points and inputs the system has, once its statements are prepared: the system with its
// header and the messages check, the points, the power inputs.
constexpr qint64 kRefreshStatements = 3;

// A connected system of `points` points and `inputs` power inputs, each with its condition row.
void AddSystemOf(const Database& db, const QString& serial, int points, int inputs) {
  AddSystem(db, serial, 1);
  AddState(db, serial);
  for (int n = 1; n <= points; ++n) {
    AddPoint(db, serial, {.number = n});
    AddPointState(db, serial, n, {.value = n, .outOfBounds = n % 2});
  }
  for (int n = 1; n <= inputs; ++n) {
    AddPower(db, serial, n);
    AddPowerState(db, serial, n, n % 2);
  }
}

struct Refresh {
  StatusView view;
  qint64 statements = 0;
};

Refresh CountedRefresh(const Database& db, const QString& serial) {
  const qint64 before = db.StatementsSent();
  Refresh r{BuildStatusView(db, serial)};
  r.statements = db.StatementsSent() - before;
  return r;
}

}  // namespace

class TestStatusRoundTrips : public QObject {
  Q_OBJECT
 private slots:
  void refreshStatementsDoNotGrowWithThePoints_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("faults");
    for (Dialect engine : TestEngines()) {
      // With nothing pending every check of the messages button runs: the most statements.
      QTest::newRow(qPrintable(EngineName(engine) + u"/nothing pending"_s)) << int(engine) << false;
      QTest::newRow(qPrintable(EngineName(engine) + u"/faults"_s)) << int(engine) << true;
    }
  }
  void refreshStatementsDoNotGrowWithThePoints() {
    QFETCH(bool, faults);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystemOf(db, u"SX-4"_s, 4, 2);
    AddSystemOf(db, u"SX-20"_s, 20, 4);
    if (faults) AddFault(db, u"SX-20"_s);

    const Refresh first = CountedRefresh(db, u"SX-4"_s);
    QCOMPARE(first.view.pointRows.size(), size_t(4));
    // The first refresh prepares each statement it then executes.
    QVERIFY2(first.statements <= 2 * kRefreshStatements,
             qPrintable(QString::number(first.statements)));
    const Refresh four = CountedRefresh(db, u"SX-4"_s);
    const Refresh twenty = CountedRefresh(db, u"SX-20"_s);
    QCOMPARE(four.view.pointRows.size(), size_t(4));
    QCOMPARE(four.view.powerRows.size(), size_t(2));
    QCOMPARE(twenty.view.pointRows.size(), size_t(20));
    QCOMPARE(twenty.view.powerRows.size(), size_t(4));
    QVERIFY2(four.statements <= kRefreshStatements, qPrintable(QString::number(four.statements)));
    QCOMPARE(twenty.statements, four.statements);
    // The rows are still each point's own.
    QCOMPARE(twenty.view.pointRows[6].reading, ReadingText(0, 7.0));
    QCOMPARE(four.view.pointRows[3].reading, ReadingText(0, 4.0));
    QCOMPARE(twenty.view.pointRows[6].background, Colours::kLightRed);
    QCOMPARE(twenty.view.pointRows[7].background, Colours::kLightGrey);
    QCOMPARE(twenty.view.powerRows[2].background, Colours::kLightRed);
    QCOMPARE(twenty.view.powerRows[3].background, Colours::kLightGrey);
    QCOMPARE(twenty.view.systemStatus->colour, faults ? Colours::kLightRed : Colours::kLightGrey);
  }

  // The messages button, asked inside the refresh's own statement, answers as the check of every
  // main window does: a message's recipients are a set of bits, so a pending one may read below 0.
  void messagesButtonAgreesWithTheCheck_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("recipients");
    for (Dialect engine : TestEngines())
      for (const QString& table : {u"Sensors_Events"_s, u"Powermonitoring_Events"_s})
        for (int recipients : {-32768, -1, 0, 1, 32767})
          QTest::newRow(qPrintable(u"%1/%2/%3"_s.arg(EngineName(engine), table).arg(recipients)))
              << int(engine) << table << recipients;
  }
  void messagesButtonAgreesWithTheCheck() {
    QFETCH(QString, table);
    QFETCH(int, recipients);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystemOf(db, u"SX-4"_s, 4, 2);
    // Handled messages of another system around the one asked about.
    for (int n = 0; n < 3; ++n) {
      AddPointEvent(db, u"SX-9"_s, 0);
      AddPowerEvent(db, u"SX-9"_s, 0);
    }
    if (table == u"Sensors_Events"_s)
      AddPointEvent(db, u"SX-9"_s, recipients);
    else
      AddPowerEvent(db, u"SX-9"_s, recipients);
    const Rgb expected = recipients != 0 ? Colours::kLightRed : Colours::kLightGrey;
    QCOMPARE(MessagesButtonBackground(db), expected);
    QCOMPARE(BuildStatusView(db, u"SX-4"_s).command3Background, expected);
    // An open fault anywhere colours it whatever the messages.
    AddFault(db, u"SX-9"_s);
    QCOMPARE(BuildStatusView(db, u"SX-4"_s).command3Background, Colours::kLightRed);
    // A serial not in Systems_Info still has its messages button asked about.
    QCOMPARE(BuildStatusView(db, u"GONE"_s).command3Background, Colours::kLightRed);
  }

  // The current-status report reads each table once too, not once per point or input.
  void reportStatementsDoNotGrowWithThePoints_data() { AddEngineRows(); }
  void reportStatementsDoNotGrowWithThePoints() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystemOf(db, u"SX-4"_s, 4, 2);
    AddSystemOf(db, u"SX-20"_s, 20, 4);
    const FixedPageDevice device;
    auto counted = [&](const QString& serial) {
      PageModel page(device);
      const qint64 before = db.StatementsSent();
      PrintStatusReport(page, db, serial, MakeMoment(2025, 1, 2, 9, 5));
      const qint64 statements = db.StatementsSent() - before;
      QString printed;
      for (const PageDocument& job : page.TakeFinishedDocuments())
        for (const Page& p : job.pages)
          for (const PageItem& item : p.items)
            if (item.kind == PageItem::Kind::Text) printed += item.text + u'\n';
      return std::pair{statements, printed};
    };
    counted(u"SX-4"_s);  // prepares what the next ones execute
    const auto [four, fourText] = counted(u"SX-4"_s);
    const auto [twenty, twentyText] = counted(u"SX-20"_s);
    QCOMPARE(twenty, four);
    // Each point and input still gets its own state.
    QVERIFY(fourText.contains(u"[4] "_s));
    QVERIFY(twentyText.contains(u"[20] "_s));
    QVERIFY(!fourText.contains(u"[5] "_s));
  }

  void selectorStatementsDoNotGrowWithTheSystems_data() { AddEngineRows(); }
  void selectorStatementsDoNotGrowWithTheSystems() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, u"SX-1"_s, 1);
    LoadSystemEntries(db, SystemsOffered::EachAndAll);
    auto counted = [&db] {
      const qint64 before = db.StatementsSent();
      const auto entries = LoadSystemEntries(db, SystemsOffered::EachAndAll);
      const bool inUse = SystemInUse(db, entries.front().serial);
      return std::tuple{entries.size(), inUse, db.StatementsSent() - before};
    };
    const auto one = counted();
    for (int s = 2; s <= 30; ++s) AddSystem(db, u"SX-%1"_s.arg(s), 1);
    const auto thirty = counted();
    QCOMPARE(std::get<0>(one), size_t(1));
    QCOMPARE(std::get<0>(thirty), size_t(31));
    QVERIFY(std::get<1>(one) && std::get<1>(thirty));
    // One query for the list and one for the check.
    QCOMPARE(std::get<2>(one), qint64(2));
    QCOMPARE(std::get<2>(thirty), std::get<2>(one));
  }
};

QTEST_GUILESS_MAIN(TestStatusRoundTrips)
#include "tst_status_round_trips.moc"
