// The read marks on SQLite and PostgreSQL: read and new, rows already marked, rows deleted
// meanwhile, a failure half-way (nothing marked), a dropped connection, and another client
// marking the same rows at the same time. Nothing but Event_Ack of the rows meant ever changes.
#include <QSet>
#include <QTest>
#include <thread>

#include "events/EventMarks.h"
#include "events/EventsFixture.h"
#include "support/TestDatabases.h"

using namespace events_fixture;

namespace {

const QStringList kSerials = {QStringLiteral("A'1"), QStringLiteral("B-2"), QStringLiteral("*")};

// Ten events of each system, the even ones read, with values in every column.
void Fill(const Database& db) {
  for (int s = 0; s < 2; ++s) {
    AddSystem(db, kSerials[s], QVariant(), s + 1);
    for (int n = 1; n <= 10; ++n)
      AddEvent(
          db, kSerials[s],
          {n, MakeMoment(2024, 3, n, n, n, n), n % 26, n % 3, 1.5 * n, n % 21,
           n > 21 ? QVariant(QStringLiteral("%1;1;2").arg(n)) : QVariant(), n % 2 == 0 ? 1 : 0});
  }
}

std::vector<EventRowKey> Keys(qint16 system, std::initializer_list<qint32> sequences) {
  std::vector<EventRowKey> keys;
  for (qint32 n : sequences) keys.push_back({system, n});
  return keys;
}

// The rows as before, with the read mark of `changed` (serial index, sequence) set to `mark`.
std::vector<QStringList> Expected(std::vector<QStringList> before,
                                  const std::vector<EventRowKey>& changed, ReadMark mark) {
  for (QStringList& row : before)
    for (const EventRowKey& k : changed)
      if (row[0] == kSerials[k.systemIndex] && row[1].toInt() == k.sequence)
        row[8] = QString::number(int(mark));
  return before;
}

// Makes the update of one row fail inside the engine, as a lost connection would half-way through.
void FailUpdatesOf(const Database& db, qint32 sequence) {
  if (db.GetDialect() == Dialect::Postgres) {
    db.Execute(QStringLiteral(
                   "CREATE FUNCTION fail_mark() RETURNS trigger AS $$ BEGIN "
                   "IF NEW.Event_SystemEventSN = %1 THEN RAISE EXCEPTION 'mark refused'; END IF; "
                   "RETURN NEW; END $$ LANGUAGE plpgsql")
                   .arg(sequence));
    db.Execute(
        QStringLiteral("CREATE TRIGGER fail_mark BEFORE UPDATE ON Events_1 "
                       "FOR EACH ROW EXECUTE FUNCTION fail_mark()"));
  } else {
    db.Execute(QStringLiteral("CREATE TRIGGER fail_mark BEFORE UPDATE ON Events_1 "
                              "WHEN NEW.Event_SystemEventSN = %1 "
                              "BEGIN SELECT RAISE(ABORT, 'mark refused'); END")
                   .arg(sequence));
  }
}

// Many events of the first system, none read, and a few of the second; in one transaction.
void FillMany(const Database& db, int count) {
  AddSystem(db, kSerials[0], QVariant(), 1);
  AddSystem(db, kSerials[1], QVariant(), 2);
  Transaction transaction(db);
  Statement insert(db,
                   QStringLiteral("INSERT INTO Events_1 (Event_SyI_Serialnumber, "
                                  "Event_SystemEventSN, Event_Datetime, Event_EventSource, "
                                  "Event_Condition, Event_Value, Event_SeI_Sensortype, "
                                  "Event_Info1, Event_Ack) VALUES (?, ?, ?, 1, 1, ?, 1, ?, 0)"));
  for (int s = 0; s < 2; ++s)
    for (int n = 1; n <= (s == 0 ? count : 50); ++n)
      insert.Run({kSerials[s], n, MakeMoment(2024, 1, 1).addSecs(n), 0.5 * n,
                  QStringLiteral("%1;2").arg(n)});
  transaction.Commit();
}

// The rows as before, with the read mark of the sequences `marked` of the first system set.
std::vector<QStringList> ExpectedMarked(std::vector<QStringList> before,
                                        const std::vector<EventRowKey>& marked) {
  QSet<qint32> sequences;
  for (const EventRowKey& k : marked) sequences.insert(*k.sequence);
  for (QStringList& row : before)
    if (row[0] == kSerials[0] && sequences.contains(row[1].toInt())) row[8] = QStringLiteral("1");
  return before;
}

// The sequences from `count` down to 1 of the first system: in no order the table knows.
std::vector<EventRowKey> Descending(int count) {
  std::vector<EventRowKey> keys;
  for (int n = count; n >= 1; --n) keys.push_back({0, n});
  return keys;
}

constexpr int kManyEvents = 10050;

}  // namespace

class TestEventMarks : public QObject {
  Q_OBJECT
 private slots:
  void markFor() {
    QCOMPARE(MarkFor(ListedEvents::NewOnly), ReadMark::Read);
    QCOMPARE(MarkFor(ListedEvents::All), ReadMark::New);
  }

  void readAndNew_data() { AddEngineRows(); }
  void readAndNew() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    Fill(db);
    const auto before = AllEventRows(db);

    // Rows 3 to 6 of the first system: 4 and 6 are read already and are written all the same.
    const auto read = Keys(0, {3, 4, 5, 6});
    const MarkOutcome r = MarkEvents(db, kSerials, read, ReadMark::Read);
    QCOMPARE(r.marked, 4);
    QCOMPARE(r.skipped, 0);
    const auto afterRead = AllEventRows(db);
    QCOMPARE(afterRead, Expected(before, read, ReadMark::Read));

    // Back to new across both systems, new rows included.
    std::vector<EventRowKey> fresh = Keys(0, {5, 6, 7});
    for (const EventRowKey& k : Keys(1, {1, 2})) fresh.push_back(k);
    const MarkOutcome n = MarkEvents(db, kSerials, fresh, ReadMark::New);
    QCOMPARE(n.marked, 5);
    QCOMPARE(AllEventRows(db), Expected(afterRead, fresh, ReadMark::New));
    QCOMPARE(AckOf(db, kSerials[1], 2), 0);
    QCOMPARE(AckOf(db, kSerials[1], 4), 1);
  }

  void goneRowsAreSkipped_data() { AddEngineRows(); }
  void goneRowsAreSkipped() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    Fill(db);
    db.Execute(QStringLiteral("DELETE FROM Events_1 WHERE Event_SyI_Serialnumber=? AND "
                              "Event_SystemEventSN=4"),
               {kSerials[0]});
    const auto before = AllEventRows(db);
    std::vector<EventRowKey> keys = Keys(0, {3, 4, 5});
    keys.push_back({0, std::nullopt});  // a row whose sequence number was NULL
    keys.push_back({7, 1});             // a system index the serial list does not reach
    const MarkOutcome r = MarkEvents(db, kSerials, keys, ReadMark::Read);
    QCOMPARE(r.marked, 2);
    QCOMPARE(r.skipped, 3);
    QCOMPARE(AllEventRows(db), Expected(before, Keys(0, {3, 5}), ReadMark::Read));
    QCOMPARE(int(AllEventRows(db).size()), 19);
  }

  void failureHalfWayMarksNothing_data() { AddEngineRows(); }
  void failureHalfWayMarksNothing() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    Fill(db);
    FailUpdatesOf(db, 6);
    const auto before = AllEventRows(db);
    QVERIFY_THROWS_EXCEPTION(DbError,
                             MarkEvents(db, kSerials, Keys(0, {1, 3, 5, 6, 7}), ReadMark::Read));
    QCOMPARE(AllEventRows(db), before);
    // The connection is usable again at once: the transaction was undone.
    QCOMPARE(MarkEvents(db, kSerials, Keys(0, {1}), ReadMark::Read).marked, 1);
  }

  // Many rows are written a statement per batch of keys: at each edge of a batch, the rows asked
  // change and nothing else.
  void manyRows_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("count");
    for (const Dialect engine : TestEngines())
      for (const int count : {1, 999, 1000, 1001, 10000})
        QTest::newRow(qPrintable(EngineName(engine) + u' ' + QString::number(count)))
            << int(engine) << count;
  }
  void manyRows() {
    QFETCH(int, engine);
    QFETCH(int, count);
    ScratchDatabase scratch(static_cast<Dialect>(engine));
    const Database& db = scratch.Db();
    FillMany(db, kManyEvents);
    const auto before = AllEventRows(db);
    std::vector<EventRowKey> keys = Descending(count);
    const MarkOutcome outcome = MarkEvents(db, kSerials, keys, ReadMark::Read);
    QCOMPARE(outcome.marked, count);
    QCOMPARE(outcome.skipped, 0);
    QCOMPARE(AllEventRows(db), ExpectedMarked(before, keys));
  }

  // Keys around the edges of how they are written: a run one short of a range and a range, keys
  // apart filling a list of keys exactly and by one more, runs and keys apart mixed, a row gone
  // from the middle of a range, the same key twice.
  void runsAndKeysApart_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QList<int>>("sequences");
    QTest::addColumn<int>("gone");  // a row deleted before marking, 0 for none
    const auto range = [](int first, int last, int step = 1) {
      QList<int> sequences;
      for (int n = first; n <= last; n += step) sequences << n;
      return sequences;
    };
    const QList<int> mixed = range(1, 7) + range(20, 27) + range(101, 2095, 2) + range(3000, 4200) +
                             range(5001, 5013, 3) + QList<int>{9999, 10000, 10000};
    for (const Dialect engine : TestEngines()) {
      const auto name = [&](const char* edge) {
        return QByteArray(qPrintable(EngineName(engine))) + ' ' + edge;
      };
      QTest::newRow(name("run of 7")) << int(engine) << range(101, 107) << 0;
      QTest::newRow(name("run of 8")) << int(engine) << range(101, 108) << 0;
      QTest::newRow(name("997 apart")) << int(engine) << range(1, 1993, 2) << 0;
      QTest::newRow(name("998 apart")) << int(engine) << range(1, 1995, 2) << 0;
      QTest::newRow(name("mixed")) << int(engine) << mixed << 0;
      QTest::newRow(name("gone from a range")) << int(engine) << range(1, 500) << 250;
    }
  }
  void runsAndKeysApart() {
    QFETCH(int, engine);
    QFETCH(QList<int>, sequences);
    QFETCH(int, gone);
    ScratchDatabase scratch(static_cast<Dialect>(engine));
    const Database& db = scratch.Db();
    FillMany(db, kManyEvents);
    if (gone > 0)
      db.Execute(QStringLiteral("DELETE FROM Events_1 WHERE Event_SyI_Serialnumber=? AND "
                                "Event_SystemEventSN=?"),
                 {kSerials[0], gone});
    const auto before = AllEventRows(db);
    std::vector<EventRowKey> keys;
    for (const int n : sequences) keys.push_back({0, n});
    const int unique = int(QSet<int>(sequences.begin(), sequences.end()).size());
    const MarkOutcome outcome = MarkEvents(db, kSerials, keys, ReadMark::Read);
    QCOMPARE(outcome.marked, gone > 0 ? unique - 1 : unique);
    QCOMPARE(outcome.skipped, gone > 0 ? 1 : 0);
    QCOMPARE(AllEventRows(db), ExpectedMarked(before, keys));
  }

  // The statements sent stay as few for ten thousand consecutive rows as for eight; on
  // PostgreSQL also for rows apart.
  void statementsDoNotGrowWithTheRows_data() { AddEngineRows(); }
  void statementsDoNotGrowWithTheRows() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    FillMany(db, kManyEvents);
    const auto sent = [&](const std::vector<EventRowKey>& keys) {
      const qint64 before = db.StatementsSent();
      MarkEvents(db, kSerials, keys, ReadMark::Read);
      return db.StatementsSent() - before;
    };
    const qint64 few = sent(Descending(8));
    QCOMPARE(sent(Descending(10000)), few);
    if (CurrentEngine() == Dialect::Postgres) {
      std::vector<EventRowKey> apart;
      for (int n = 1; n <= 10000; n += 2) apart.push_back({0, n});
      QCOMPARE(sent(apart), few);
    }
  }

  // A row refused in a late batch undoes the batches before it.
  void failureInALateBatchMarksNothing_data() { AddEngineRows(); }
  void failureInALateBatchMarksNothing() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    FillMany(db, kManyEvents);
    FailUpdatesOf(db, 9500);
    const auto before = AllEventRows(db);
    QVERIFY_THROWS_EXCEPTION(DbError, MarkEvents(db, kSerials, Descending(10000), ReadMark::Read));
    QCOMPARE(AllEventRows(db), before);
    QCOMPARE(MarkEvents(db, kSerials, Descending(2), ReadMark::Read).marked, 2);
  }

  // The server ends the connection in the middle of the run: nothing is marked.
  void droppedConnectionMarksNothing() {
    if (!TestEngines().contains(Dialect::Postgres)) QSKIP("no PostgreSQL server named");
    ScratchDatabase scratch(Dialect::Postgres);
    const Database& db = scratch.Db();
    Fill(db);
    db.Execute(QStringLiteral(
        "CREATE FUNCTION drop_me() RETURNS trigger AS $$ BEGIN "
        "IF NEW.Event_SystemEventSN = 5 THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
        "PERFORM pg_sleep(1); END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    db.Execute(
        QStringLiteral("CREATE TRIGGER drop_me BEFORE UPDATE ON Events_1 "
                       "FOR EACH ROW EXECUTE FUNCTION drop_me()"));
    Database other = scratch.OpenAnother(QStringLiteral("observer"));
    const auto before = AllEventRows(other);
    QVERIFY_THROWS_EXCEPTION(DbError,
                             MarkEvents(db, kSerials, Keys(0, {1, 3, 5, 7}), ReadMark::Read));
    QCOMPARE(AllEventRows(other), before);
    other.Close();
  }

  // Another client marks the same rows at the same time: one waits for the other, both end
  // marked, and nothing else changes.
  void anotherClientAtTheSameTime_data() { AddEngineRows(); }
  void anotherClientAtTheSameTime() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    for (int s = 0; s < 2; ++s) AddSystem(db, kSerials[s], QVariant(), s + 1);
    {
      Transaction t(db);
      Statement insert(db, QStringLiteral("INSERT INTO Events_1 (Event_SyI_Serialnumber, "
                                          "Event_SystemEventSN, Event_Datetime, Event_EventSource, "
                                          "Event_Condition, Event_Value, Event_SeI_Sensortype, "
                                          "Event_Info1, Event_Ack) VALUES (?, ?, ?, 1, 1, 2.5, 0, "
                                          "NULL, 0)"));
      for (int n = 1; n <= 3000; ++n) insert.Run({kSerials[0], n, MakeMoment(2024, 3, 1)});
      t.Commit();
    }
    std::vector<EventRowKey> keys;
    for (int n = 1; n <= 3000; ++n) keys.push_back({0, n});
    const auto before = AllEventRows(db);

    QString otherFailure;
    int otherMarked = 0;
    std::thread other([&] {
      Database second =
          Database::Open(scratch.Form(), scratch.Password(), QStringLiteral("other-client"));
      try {
        otherMarked = MarkEvents(second, kSerials, keys, ReadMark::Read).marked;
      } catch (const DbError& e) {
        otherFailure = e.Description();
      }
      second.Close();
    });
    const MarkOutcome mine = MarkEvents(db, kSerials, keys, ReadMark::Read);
    other.join();
    QCOMPARE(otherFailure, QString());
    QCOMPARE(otherMarked, 3000);
    QCOMPARE(mine.marked, 3000);
    QCOMPARE(AllEventRows(db), Expected(before, keys, ReadMark::Read));
  }
};

QTEST_GUILESS_MAIN(TestEventMarks)
#include "tst_event_marks.moc"
