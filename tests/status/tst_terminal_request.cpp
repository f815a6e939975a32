/*
 * Runs RunTerminalRequest() against scratch databases and checks three things: the outcome it
 * returns, the notices drawn from that outcome, and the rows left in Terminal_Requests. The client
 * posts a row, waits in pauses of a stepped clock and deletes the row again. The test plays the
 * server from the clock's onPause hook, either through a StandIn or with plain SQL on a second
 * connection, so client and server take turns on one thread. The case of two simultaneous clients
 * uses real threads instead. Each case builds its own database and clock, so no state passes
 * between tests.
 */
#include <QTest>
#include <latch>
#include <thread>

#include "status/CommandTexts.h"
#include "status/RequestFixture.h"
#include "status/TerminalRequest.h"
#include "support/TestDatabases.h"

using namespace fixture;

namespace {

// The apostrophe would end a quoted SQL literal, so a statement that pasted the serial number in
// unescaped, instead of binding it, would break in these tests.
const QString kSerial = QStringLiteral("O'NEIL-7");

// The engines of AddEngineRows(), for tables with more columns than the engine.
QList<Dialect> RequiredEngines() {
  // Stops the whole run instead of quietly testing one engine. The variable counts as set with any
  // non-empty value, so even SENTARIX_REQUIRE_PG=0 demands the server.
  if (TestEngines().size() == 1 && !qEnvironmentVariableIsEmpty("SENTARIX_REQUIRE_PG"))
    qFatal("SENTARIX_REQUIRE_PG is set but SENTARIX_TEST_PG names no PostgreSQL server");
  return TestEngines();
}

// Joins the notices with a bar, so the number of notices shows in the result: two give "a|b",
// while a line break inside one notice stays "\r\n". No notices give an empty string, which is
// what the silent cases compare with.
QString NoticeTexts(const RequestOutcome& outcome) {
  QStringList texts;
  for (const Notice& n : OutcomeNotices(outcome)) texts << n.text;
  return texts.join(u'|');
}

// The outcome of one request for kSerial answered by `standIn` as the clock moves.
RequestOutcome Run(const Database& db, StandIn& standIn, const TerminalRequest& request,
                   SteppedClock& clock, const RowIdentityForm& identity) {
  clock.onPause = [&] { standIn.Poll(clock.now); };
  return RunTerminalRequest(db, request, clock.Clock(), identity);
}

// A system whose server never answers: the database, the stand-in leaving every request pending,
// and the test's clock.
struct SilentServer {
  SilentServer() : standIn(scratch.OpenAnother(QStringLiteral("server"))) {
    AddSystem(scratch.Db(), kSerial);
    standIn.config.neverAnswer = true;
  }
  ScratchDatabase scratch{CurrentEngine()};
  StandIn standIn;
  SteppedClock clock;
};

}  // namespace

// Qt Test runs each private slot as a test, and first calls the slot of the same name ending in
// _data, where there is one, to fill the rows it is repeated for.
class TestTerminalRequest : public QObject {
  Q_OBJECT
 private slots:
  // Every reply of the stand-in and what the operator is told; the row goes in every case.
  void replies_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("online");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("fixedReply");  // -1: the stand-in judges
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("told");
    for (Dialect d : RequiredEngines()) {
      const QByteArray e = EngineName(d).toLatin1();
      const int engine = int(d);
      const QString c1 = QStringLiteral("SENTARIX-1C"), a1 = QStringLiteral("SENTARIX-1A");
      QTest::addRow("%s: relay done", e.data())
          << engine << 1 << c1 << 2 << u"1234;1"_qs << -1 << 1 << QString();
      QTest::addRow("%s: wrong code", e.data())
          << engine << 1 << c1 << 2 << u"4321;1"_qs << -1 << 2 << u"ΛΑΘΟΣ ΚΩΔΙΚΟΣ"_qs;
      QTest::addRow("%s: offline", e.data()) << engine << 0 << c1 << 1 << u"1234;2"_qs << -1 << 3
                                             << u"ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ"_qs;
      QTest::addRow("%s: being programmed", e.data())
          << engine << 2 << c1 << 3 << u"1234;3;1"_qs << -1 << 4
          << u"ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ"_qs;
      QTest::addRow("%s: automatic on an older controller", e.data())
          << engine << 1 << a1 << 1 << u"1234;2;0"_qs << -1 << 5
          << CommandTexts::kNotAvailableReply.toString();
      // The test adds point 3 alone, so 9 names a point the system does not have, while the row
      // for a system being programmed uses the existing point 3 and is refused for its state.
      QTest::addRow("%s: point not monitored", e.data())
          << engine << 1 << c1 << 3 << u"1234;9;1"_qs << -1 << 6
          << CommandTexts::kNotAvailableReply.toString();
      QTest::addRow("%s: not understood", e.data())
          << engine << 1 << c1 << 2 << u"1234;1;1"_qs << -1 << 7 << QString();
      QTest::addRow("%s: reply 0", e.data())
          << engine << 1 << c1 << 2 << u"1234;1"_qs << 0 << 0 << QString();
    }
  }
  void replies() {
    QFETCH(int, online);
    QFETCH(QString, model);
    QFETCH(int, type);
    QFETCH(QString, attributes);
    QFETCH(int, fixedReply);
    QFETCH(int, reply);
    QFETCH(QString, told);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial, online, model, QStringLiteral("1.14"));
    AddPoint(db, kSerial, 3);
    StandIn standIn(scratch.OpenAnother(QStringLiteral("server")));
    // 0 is a reply to be tested, so the mark for "not fixed" has to be negative and the test has
    // to be >= 0.
    if (fixedReply >= 0) standIn.config.fixedReply = fixedReply;
    SteppedClock clock;
    const TerminalRequest request{kSerial, RequestType(type), attributes};

    const RequestOutcome outcome = Run(db, standIn, request, clock, RowIdentityOf(db.GetDialect()));
    // Compared as an optional so that a reply of 0 and no reply at all stay different.
    QCOMPARE(outcome.reply, std::optional<qint32>(reply));
    QVERIFY(!outcome.timedOut);
    QVERIFY(!outcome.failure);
    QCOMPARE(NoticeTexts(outcome), told);
    // Seen at the first pause, answered one second later, read at the poll after that.
    QCOMPARE(clock.pauses, 3);
    QVERIFY(RequestRows(db).empty());
    // Only the finished relay request expects reply 1. Its effect is looked up in the system's own
    // row, so a reply without the command carried out would not pass.
    if (reply == 1)
      QCOMPARE(Column(db,
                      QStringLiteral("SELECT SyCC_RelayBcondition FROM "
                                     "Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?"),
                      kSerial),
               1);
  }

  // The program ending while the server has not answered: the wait stops at the next pause, the
  // row is deleted, and nobody is told anything.
  void givenUpWhenTheProgramEnds_data() { AddEngineRows(); }
  void givenUpWhenTheProgramEnds() {
    SilentServer server;
    const Database& db = server.scratch.Db();
    StandIn& standIn = server.standIn;
    SteppedClock& clock = server.clock;
    bool ending = false;
    size_t rowsBeforeTheEnd = 0;
    clock.onPause = [&] {
      standIn.Poll(clock.now);
      if (clock.pauses == 3) {
        // Counted before the end is signalled, because the client deletes its row on giving up. If
        // the third pause never came, the count would stay 0 and the first check would fail.
        rowsBeforeTheEnd = RequestRows(standIn.db).size();
        ending = true;
      }
    };
    clock.giveUp = [&] { return ending; };
    const RequestOutcome outcome =
        RunTerminalRequest(db, {kSerial, RequestType::Relay, u"1234;1"_qs}, clock.Clock(),
                           RowIdentityOf(db.GetDialect()));
    QCOMPARE(rowsBeforeTheEnd, size_t(1));
    QVERIFY(outcome.abandoned);
    QVERIFY(!outcome.reply);
    QVERIFY(!outcome.timedOut);
    QVERIFY(!outcome.failure);
    QCOMPARE(clock.pauses, 3);
    QCOMPARE(NoticeTexts(outcome), QString());
    QVERIFY(RequestRows(db).empty());
  }

  void timeOut_data() { AddEngineRows(); }
  void timeOut() {
    SilentServer server;
    const Database& db = server.scratch.Db();
    StandIn& standIn = server.standIn;
    SteppedClock& clock = server.clock;
    bool pendingThroughout = true;
    clock.onPause = [&] {
      standIn.Poll(clock.now);
      // One pause with the row missing or doubled turns this false for good, so a row deleted and
      // posted again during the wait would be noticed too.
      pendingThroughout = pendingThroughout && RequestRows(standIn.db).size() == 1;
    };
    const RequestOutcome outcome =
        RunTerminalRequest(db, {kSerial, RequestType::Relay, u"1234;1"_qs}, clock.Clock());
    QVERIFY(outcome.timedOut);
    QVERIFY(!outcome.reply);
    QVERIFY(!outcome.failure);
    QVERIFY(pendingThroughout);
    // One notice of two lines: with two notices the texts would be joined by a bar instead of the
    // line break.
    QCOMPARE(NoticeTexts(outcome), CommandTexts::kTimeOutFirstLine.toString() + u"\r\n"_qs +
                                       CommandTexts::kTimeOutSecondLine.toString());
    QVERIFY(RequestRows(db).empty());
  }

  // The server completes the row during the last pause: the time-out stands, and the row goes
  // although its version (on PostgreSQL, its ctid) changed since it was last read.
  void timeOutAsTheReplyComes_data() { AddEngineRows(); }
  void timeOutAsTheReplyComes() {
    ScratchDatabase scratch(CurrentEngine());
    AddSystem(scratch.Db(), kSerial);
    // A pending request of another client. The server's UPDATE below has no WHERE and completes
    // this row as well, so finding it at the end with 1 and 1 proves that the update ran and that
    // the delete spared it.
    AddRequestRow(scratch.Db(), {kSerial, 2, u"5555;1"_qs, 0, 0});
    Database server = scratch.OpenAnother(QStringLiteral("server"));
    SteppedClock clock;
    clock.onPause = [&] {
      if (clock.pauses == 122)
        server.Execute(
            QStringLiteral("UPDATE Terminal_Requests SET TrmReq_Requestcompleted=1, "
                           "TrmReq_Requestreply=1"));
    };
    const RequestOutcome outcome = RunTerminalRequest(
        scratch.Db(), {kSerial, RequestType::Relay, u"1234;1"_qs}, clock.Clock());
    server.Close();
    QVERIFY(outcome.timedOut);
    QCOMPARE(clock.pauses, 122);
    QVERIFY(!outcome.failure);
    QCOMPARE(RequestRows(scratch.Db()),
             (std::vector<RequestRowValues>{{kSerial, 2, u"5555;1"_qs, 1, 1}}));
  }

  // More than 60 s in boundaries of the clock's seconds: from a moment late in its second the
  // 61st boundary comes one pause earlier.
  void timeOutCountsSecondBoundaries_data() {
    QTest::addColumn<int>("startMs");
    QTest::addColumn<int>("pauses");
    QTest::newRow("start on a boundary") << 0 << 122;
    QTest::newRow("start at .500") << 500 << 121;
    // A pause is half a second. From .900, 120 pauses reach 60.9 s, which is 60 boundaries and not
    // yet more than 60; the 121st reaches 61.4 s, the 61st boundary. From .000, 121 pauses reach
    // only 60.5 s, so a 122nd is needed.
    QTest::newRow("start at .900") << 900 << 121;
    QTest::newRow("start at .999") << 999 << 121;
  }
  void timeOutCountsSecondBoundaries() {
    QFETCH(int, startMs);
    QFETCH(int, pauses);
    ScratchDatabase scratch(Dialect::Sqlite);
    AddSystem(scratch.Db(), kSerial);
    SteppedClock clock;
    // About 30 s into the wait the hour turns to 04:00, the moment Greek summer time ended on that
    // date, so a count made from local wall-clock fields could jump back an hour.
    clock.now = MakeMoment(2024, 10, 27, 3, 59, 30).addMSecs(startMs);
    const RequestOutcome outcome = RunTerminalRequest(
        scratch.Db(), {kSerial, RequestType::Relay, u"1234;0"_qs}, clock.Clock());
    QVERIFY(outcome.timedOut);
    QCOMPARE(clock.pauses, pauses);
    QVERIFY(SecondsBetween(MakeMoment(2024, 10, 27, 3, 59, 30).addMSecs(startMs), clock.now) > 60);
  }

  // A reply written before the completion mark is not the answer yet.
  void replyReadOnlyOnceCompleted_data() { AddEngineRows(); }
  void replyReadOnlyOnceCompleted() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial);
    Database server = scratch.OpenAnother(QStringLiteral("server"));
    SteppedClock clock;
    clock.onPause = [&] {
      // Writes reply 2 without the completion mark. A client that looked at the reply alone would
      // return 2 after the first pause instead of 1 after the sixth.
      if (clock.pauses == 1)
        server.Execute(QStringLiteral("UPDATE Terminal_Requests SET TrmReq_Requestreply=2"));
      // The mark is 5 here, not 1, so the client has to accept a completion value other than 1.
      if (clock.pauses == 6)
        server.Execute(QStringLiteral(
            "UPDATE Terminal_Requests SET TrmReq_Requestcompleted=5, TrmReq_Requestreply=1"));
    };
    const RequestOutcome outcome =
        RunTerminalRequest(db, {kSerial, RequestType::Relay, u"1234;1"_qs}, clock.Clock());
    server.Close();
    QCOMPARE(outcome.reply, std::optional<qint32>(1));
    QCOMPARE(clock.pauses, 6);
    QVERIFY(OutcomeNotices(outcome).empty());
    QVERIFY(RequestRows(db).empty());
  }

  // Other rows of the same system: another workstation's pending requests and a completed row
  // that a stopped client left behind with the same values. Only the own row is read and
  // deleted.
  void otherRowsOfTheSameSystem_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("identity");
    for (Dialect d : RequiredEngines())
      QTest::addRow("%s", EngineName(d).toLatin1().data())
          << int(d) << int(RowIdentityOf(d).identity);
    // An extra row for SQLite: it replaces the form RowIdentityOf() gives for the engine, so that
    // looking up the key after the insert is tested as well.
    QTest::newRow("sqlite, key found after the insert")
        << int(Dialect::Sqlite) << int(RowIdentity::FoundKey);
  }
  void otherRowsOfTheSameSystem() {
    QFETCH(int, identity);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial);
    // Has the same serial number, type and attributes as the request made below, but is completed
    // with reply 2. The own request is answered with 1, so a client that matched by values and
    // picked this row would return the wrong number.
    const RequestRowValues stale{kSerial, 2, u"1234;1"_qs, 1, 2};
    const RequestRowValues otherType{kSerial, 3, u"5555;4;1"_qs, 0, 0};
    const RequestRowValues otherCode{kSerial, 2, u"5555;1"_qs, 0, 0};
    for (const RequestRowValues& row : {stale, otherType, otherCode}) AddRequestRow(db, row);
    StandIn standIn(scratch.OpenAnother(QStringLiteral("server")));
    SteppedClock clock;
    RowIdentityForm form = RowIdentityOf(db.GetDialect());
    // Only the way of identifying the row is replaced; the rest of the form stays as the engine
    // needs it.
    form.identity = RowIdentity(identity);

    const RequestOutcome outcome =
        Run(db, standIn, {kSerial, RequestType::Relay, u"1234;1"_qs}, clock, form);
    QCOMPARE(outcome.reply, std::optional<qint32>(1));
    QVERIFY(!outcome.failure);
    // The other requests were answered by the stand-in and stay for their own clients.
    const std::vector<RequestRowValues> left = RequestRows(db);
    // Has to come before the indexed checks, since a failing QCOMPARE leaves the test and left[2]
    // must exist. The rows come back in another order than they were added: code 5555 of type 2
    // stands before type 3. Both were answered 2, as that code is not accepted.
    QCOMPARE(left.size(), size_t(3));
    QCOMPARE(left[0], stale);
    QCOMPARE(left[1], (RequestRowValues{kSerial, 2, u"5555;1"_qs, 1, 2}));
    QCOMPARE(left[2], (RequestRowValues{kSerial, 3, u"5555;4;1"_qs, 1, 2}));
  }

  // Without a key, the values alone: other requests of the system are still left alone.
  void valuesOnly() {
    ScratchDatabase scratch(Dialect::Sqlite);
    const Database& db = scratch.Db();
    AddSystem(db, kSerial);
    AddRequestRow(db, {kSerial, 3, u"5555;4;1"_qs, 0, 0});
    StandIn standIn(scratch.OpenAnother(QStringLiteral("server")));
    SteppedClock clock;
    const RowIdentityForm valuesOnly{RowIdentity::ValuesOnly, QString()};
    RequestOutcome outcome =
        Run(db, standIn, {kSerial, RequestType::Relay, u"4321;0"_qs}, clock, valuesOnly);
    QCOMPARE(outcome.reply, std::optional<qint32>(2));
    QCOMPARE(RequestRows(db).size(), size_t(1));

    // The second request is left pending until it times out, so its row is deleted without ever
    // being completed. The clock is not reset and goes on from where the first request ended.
    standIn.config.neverAnswer = true;
    outcome = Run(db, standIn, {kSerial, RequestType::Relay, u"1234;0"_qs}, clock, valuesOnly);
    QVERIFY(outcome.timedOut);
    QCOMPARE(RequestRows(db), (std::vector<RequestRowValues>{{kSerial, 3, u"5555;4;1"_qs, 1, 2}}));
  }

  void postingFails_data() { AddEngineRows(); }
  void postingFails() {
    ScratchDatabase scratch(CurrentEngine());
    scratch.Db().Execute(QStringLiteral("DROP TABLE Terminal_Requests"));
    SteppedClock clock;
    const RequestOutcome outcome = RunTerminalRequest(
        scratch.Db(), {kSerial, RequestType::Relay, u"1234;1"_qs}, clock.Clock());
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failedAt, RequestStage::Posting);
    // Nothing was posted, so no row can be left. The operator therefore gets the unknown outcome
    // alone, without the warning that the request may still run.
    QVERIFY(!outcome.rowLeft);
    QCOMPARE(clock.pauses, 0);
    QCOMPARE(NoticeTexts(outcome), CommandTexts::kOutcomeUnknown.toString());
  }

  // The connection lost while waiting: the row cannot be deleted either, and the operator is
  // told that it may still be carried out.
  void connectionLostWhileWaiting_data() { AddEngineRows(); }
  void connectionLostWhileWaiting() {
    ScratchDatabase scratch(CurrentEngine());
    AddSystem(scratch.Db(), kSerial);
    Database client = scratch.OpenAnother(QStringLiteral("client"));
    SteppedClock clock;
    clock.onPause = [&] {
      // Closes the client's connection between two looks at the row, so the next read fails and so
      // does the delete after it. The database's own connection stays open and counts the
      // remaining row at the end.
      if (clock.pauses == 3) client.Close();
    };
    const RequestOutcome outcome =
        RunTerminalRequest(client, {kSerial, RequestType::Relay, u"1234;1"_qs}, clock.Clock());
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failedAt, RequestStage::Waiting);
    QVERIFY(outcome.rowLeft);
    QCOMPARE(clock.pauses, 3);
    QCOMPARE(NoticeTexts(outcome), CommandTexts::kOutcomeUnknown.toString() + u"\r\n"_qs +
                                       CommandTexts::kRequestMayStillRun.toString());
    QCOMPARE(RequestRows(scratch.Db()).size(), size_t(1));
  }

  // A delete the database refuses, after a reply: the reply is told, then that the row stayed.
  // An engine that quotes the row in its error shows no operator code.
  void deleteRefused_data() { AddEngineRows(); }
  void deleteRefused() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial);
    if (db.GetDialect() == Dialect::Postgres) {
      // The exception quotes the attributes of the row, the operator's code included, and so gives
      // the later check for 9876 something to find. The SQLite trigger raises the fixed text
      // 'kept', so that check can only fail on PostgreSQL.
      db.Execute(QStringLiteral(
          "CREATE FUNCTION keep_requests() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
          "'kept: %', OLD.TrmReq_Attributes; END $$ LANGUAGE plpgsql"));
      db.Execute(
          QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Terminal_Requests FOR EACH "
                         "ROW EXECUTE FUNCTION keep_requests()"));
    } else {
      db.Execute(
          QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Terminal_Requests BEGIN "
                         "SELECT RAISE(ABORT, 'kept'); END"));
    }
    StandIn standIn(scratch.OpenAnother(QStringLiteral("server")));
    SteppedClock clock;
    const RequestOutcome outcome = Run(db, standIn, {kSerial, RequestType::Relay, u"9876;1"_qs},
                                       clock, RowIdentityOf(db.GetDialect()));
    // Reply and failure are both present: the refused delete must not wipe out an answer already
    // read. Code 9876 is not accepted, hence the 2.
    QCOMPARE(outcome.reply, std::optional<qint32>(2));
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failedAt, RequestStage::Deleting);
    QVERIFY(outcome.rowLeft);
    QVERIFY(outcome.failure->Description().contains(u"kept"_qs));
    QVERIFY(!outcome.failure->Description().contains(u"9876"_qs));
    QCOMPARE(NoticeTexts(outcome), CommandTexts::kWrongCodeReply.toString() + u"|"_qs +
                                       CommandTexts::kRequestNotDeleted.toString());
    QCOMPARE(RequestRows(db).size(), size_t(1));
  }

  // Two workstations command the same system in the same instant; each gets the reply to its own
  // request and deletes only its own row. A completed row a stopped client left stays.
  void twoClientsAtOnce_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("firstReply");
    QTest::addColumn<int>("secondReply");
    for (Dialect d : RequiredEngines()) {
      const QByteArray e = EngineName(d).toLatin1();
      QTest::addRow("%s: right and wrong code", e.data())
          << int(d) << u"1234;1"_qs << u"4321;1"_qs << 1 << 2;
      // Both rows hold identical values here, so values alone cannot tell a client which one is
      // its own.
      QTest::addRow("%s: the same request twice", e.data())
          << int(d) << u"1234;1"_qs << u"1234;1"_qs << 1 << 1;
    }
  }
  void twoClientsAtOnce() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, firstReply);
    QFETCH(int, secondReply);
    ScratchDatabase scratch(CurrentEngine());
    AddSystem(scratch.Db(), kSerial);
    // Equal in its values to the second client's request in the wrong-code case, but with reply 3
    // where 2 is expected, so reading this row by mistake would show.
    const RequestRowValues stale{kSerial, 2, u"4321;1"_qs, 1, 3};
    AddRequestRow(scratch.Db(), stale);
    StandIn standIn(scratch.OpenAnother(QStringLiteral("server")));
    standIn.config.replyDelayMs = 0;

    // The count must match the number of client threads, as each waits here until both have
    // arrived. The connections are opened before that, so the two inserts fall as close together
    // as possible.
    std::latch posting(2);
    std::atomic<int> running{2};
    auto client = [&](const QString& name, const QString& attributes, RequestOutcome* outcome) {
      Database db = scratch.OpenAnother(name);
      SteppedClock clock;
      // Each pause lets the stand-in, on the test's thread, look at the table.
      clock.onPause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
      posting.arrive_and_wait();
      *outcome = RunTerminalRequest(db, {kSerial, RequestType::Relay, attributes}, clock.Clock());
      db.Close();
      // Comes last, so the polling goes on until both clients have finished and closed their
      // connections.
      --running;
    };
    RequestOutcome a, b;
    std::thread ta(client, u"client_a"_qs, first, &a);
    std::thread tb(client, u"client_b"_qs, second, &b);
    while (running > 0) {
      standIn.Poll(CurrentMoment());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Both joins have to come before the first check. A failing check returns from the test, and
    // destroying a thread not yet joined ends the program. Only after joining may the outcomes
    // written by the threads be read here.
    ta.join();
    tb.join();
    QVERIFY2(!a.failure, a.failure ? a.failure->what() : "");
    QVERIFY2(!b.failure, b.failure ? b.failure->what() : "");
    QCOMPARE(a.reply, std::optional<qint32>(firstReply));
    QCOMPARE(b.reply, std::optional<qint32>(secondReply));
    QCOMPARE(RequestRows(scratch.Db()), std::vector<RequestRowValues>{stale});
  }
};

// Makes a main() without a graphical application, so no display is needed. The include after it
// brings in the moc output, required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTerminalRequest)
#include "tst_terminal_request.moc"
