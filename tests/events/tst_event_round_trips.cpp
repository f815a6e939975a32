#include <QTest>

#include "EventsFixture.h"
#include "events/EventSources.h"
#include "support/TestDatabases.h"

using namespace events_fixture;
using namespace Qt::StringLiterals;

namespace {

struct CountedChoices {
  SourceChoices choices;
  qint64 statements = 0;
};

CountedChoices CountedLoad(const Database& db, const QString& serial) {
  const qint64 before = db.StatementsSent();
  CountedChoices c{LoadSourceChoices(db, serial, 0)};
  c.statements = db.StatementsSent() - before;
  return c;
}

}  // namespace

// Every statement is a round trip on a remote server: the source list of a system costs the same
// few however many sources its events have.
class TestEventRoundTrips : public QObject {
  Q_OBJECT
 private slots:
  void sourceStatementsDoNotGrowWithTheSources_data() { AddEngineRows(); }
  void sourceStatementsDoNotGrowWithTheSources() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    const Moment at = MakeMoment(2024, 3, 2);
    AddSystem(db, u"ONE"_s, u"Α"_s, 1);
    AddSystem(db, u"EVERY"_s, u"Β"_s, 2);
    AddPoint(db, u"ONE"_s, 4, u"ΨΥΓΕΙΟ"_s);
    AddPoint(db, u"EVERY"_s, 4, u"ΨΥΓΕΙΟ"_s);
    AddEvent(db, u"ONE"_s, {1, at, 4, 1});
    for (int source = 1; source <= 25; ++source)
      for (int e = 0; e < 3; ++e) AddEvent(db, u"EVERY"_s, {source * 10 + e, at, source, e % 2});

    CountedLoad(db, u"EVERY"_s);  // prepares what the next ones execute
    const CountedChoices one = CountedLoad(db, u"ONE"_s);
    const CountedChoices every = CountedLoad(db, u"EVERY"_s);
    // The points grouping, each source present, "ΟΛΑ".
    QCOMPARE(int(one.choices.size()), 3);
    QCOMPARE(one.choices[1].text, u"[4] ΨΥΓΕΙΟ"_s);
    QCOMPARE(int(every.choices.size()), 27);
    QCOMPARE(every.choices[4].text, u"[4] ΨΥΓΕΙΟ"_s);
    QCOMPARE(every.choices[25].code, qint16(25));
    // The system row with its sources, and the points' names.
    QCOMPARE(one.statements, qint64(2));
    QCOMPARE(every.statements, one.statements);
  }
};

QTEST_GUILESS_MAIN(TestEventRoundTrips)
#include "tst_event_round_trips.moc"
