/*
 * Asks whether there are faults or messages to show, and which colour the messages button takes,
 * on a real scratch database. Each test function opens a ScratchDatabase for CurrentEngine(), so
 * its data function must supply the engine rows, through AddEngineRows or a column of its own. The
 * tests then write events or faults for one serial and ask about that serial, another one, or all
 * systems, for which the serial is empty. Mode 0 asks for pending messages and counts faults among
 * them; mode 1 asks for archived ones and leaves faults out.
 */
#include <QTest>

#include "app/MessageChecks.h"
#include "status/StatusFixture.h"
#include "support/TestDatabases.h"

using namespace fixture;
using namespace Qt::StringLiterals;

namespace {

// The apostrophe is deliberate data: a query that pasted this serial into its text would break on
// it, while a bound value matches.
const QString kA = u"SX-A'1"_s;
const QString kB = u"SX-B"_s;

enum class Fill { Nothing, PendingPoint, HandledPoint, PendingPower, HandledPower, Fault };

// The last number decides whether an event is pending: 0 makes it handled, and both 1 and 2 count
// as pending.
void FillIn(const Database& db, Fill fill, const QString& serial) {
  switch (fill) {
    case Fill::Nothing:
      break;
    case Fill::PendingPoint:
      AddPointEvent(db, serial, 2);
      break;
    case Fill::HandledPoint:
      AddPointEvent(db, serial, 0);
      break;
    case Fill::PendingPower:
      AddPowerEvent(db, serial, 1);
      break;
    case Fill::HandledPower:
      AddPowerEvent(db, serial, 0);
      break;
    case Fill::Fault:
      AddFault(db, serial);
      break;
  }
}

}  // namespace

// Lets addColumn and QFETCH carry the enum in a QVariant. The macro must stand at global scope,
// hence after the unnamed namespace.
Q_DECLARE_METATYPE(Fill)

class TestMessageChecks : public QObject {
  Q_OBJECT
 private slots:
  void faultsExist_data() { AddEngineRows(); }
  void faultsExist() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    QVERIFY(!FaultsExist(db, QString()));
    QVERIFY(!FaultsExist(db, kA));
    AddFault(db, kA);
    // A second fault for the same system must not change the answer, which is about existence and
    // not about a single row.
    AddFault(db, kA);
    QVERIFY(FaultsExist(db, kA));
    QVERIFY(!FaultsExist(db, kB));
    QVERIFY(FaultsExist(db, QString()));
    // Pasted into a query, this text would make the condition true for every row, and faults are
    // present; bound as a serial it matches none.
    QVERIFY(!FaultsExist(db, u"x' OR '1'='1"_s));
  }

  // What is in the database is for system A; the question is asked for A, for B or for all.
  void newMessagesExist_data() {
    // newMessagesExist() does not fetch this column itself; the engine reaches it through
    // CurrentEngine().
    QTest::addColumn<int>("engine");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("expected");
    struct Case {
      const char* tag;
      Fill fill;
      int mode;
      QString serial;
      bool expected;
    };
    const std::vector<Case> cases{
        {"nothing, pending, all", Fill::Nothing, 0, QString(), false},
        {"nothing, archived, A", Fill::Nothing, 1, kA, false},
        {"pending point, pending, all", Fill::PendingPoint, 0, QString(), true},
        {"pending point, pending, A", Fill::PendingPoint, 0, kA, true},
        {"pending point, pending, B", Fill::PendingPoint, 0, kB, false},
        {"pending point, archived, all", Fill::PendingPoint, 1, QString(), false},
        {"pending power, pending, A", Fill::PendingPower, 0, kA, true},
        {"pending power, archived, A", Fill::PendingPower, 1, kA, false},
        {"handled point, pending, all", Fill::HandledPoint, 0, QString(), false},
        {"handled point, archived, A", Fill::HandledPoint, 1, kA, true},
        {"handled point, archived, B", Fill::HandledPoint, 1, kB, false},
        {"handled power, archived, all", Fill::HandledPower, 1, QString(), true},
        {"fault, pending, all", Fill::Fault, 0, QString(), true},
        {"fault, pending, A", Fill::Fault, 0, kA, true},
        {"fault, pending, B", Fill::Fault, 0, kB, false},
        {"fault, archived, all", Fill::Fault, 1, QString(), false},
        // Any other mode asks for handled messages and still falls back on the faults.
        {"fault, mode 2, all", Fill::Fault, 2, QString(), true},
        {"handled power, mode 2, A", Fill::HandledPower, 2, kA, true},
        {"pending power, mode 2, A", Fill::PendingPower, 2, kA, false},
    };
    // Crosses every case with every engine; the engine's name in front keeps the row tags
    // distinct.
    for (Dialect engine : TestEngines())
      for (const Case& c : cases)
        QTest::newRow(qPrintable(EngineName(engine) + u'/' + QLatin1String(c.tag)))
            << int(engine) << c.fill << c.mode << c.serial << c.expected;
  }
  void newMessagesExist() {
    QFETCH(Fill, fill);
    QFETCH(int, mode);
    QFETCH(QString, serial);
    QFETCH(bool, expected);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    FillIn(db, fill, kA);
    QCOMPARE(NewMessagesExist(db, quint8(mode), serial), expected);
  }

  void archiveModeNeverReadsFaults_data() { AddEngineRows(); }
  void archiveModeNeverReadsFaults() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    // With the table gone, any read of the faults fails, so a plain false below proves that
    // archive mode did not ask for them.
    db.Execute(u"DROP TABLE Systems_Faults"_s);
    QVERIFY(!NewMessagesExist(db, ArchivedMessagesMode, QString()));
    QVERIFY(!NewMessagesExist(db, ArchivedMessagesMode, kA));
    // The counter-check: with no message pending, the pending mode does go on to the faults and
    // the missing table shows up as a DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, NewMessagesExist(db, PendingMessagesMode, QString()));
    // A pending message answers before the faults are asked.
    AddPointEvent(db, kB, 1);
    QVERIFY(NewMessagesExist(db, PendingMessagesMode, QString()));
  }

  void messagesButtonBackground_data() { AddEngineRows(); }
  void messagesButtonBackground() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    QCOMPARE(MessagesButtonBackground(db), Colours::kLightGrey);
    // A handled event leaves the button grey. The steps build on one another in the same database,
    // so the red below is due to the fault alone.
    AddPowerEvent(db, kB, 0);
    QCOMPARE(MessagesButtonBackground(db), Colours::kLightGrey);
    AddFault(db, kB);
    QCOMPARE(MessagesButtonBackground(db), Colours::kLightRed);
  }
};

QTEST_GUILESS_MAIN(TestMessageChecks)
#include "tst_message_checks.moc"
