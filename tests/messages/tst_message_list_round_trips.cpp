#include <QTest>

#include "MessagesFixture.h"
#include "messages/MessageList.h"
#include "support/TestDatabases.h"

using namespace fixture;
using namespace Qt::StringLiterals;

namespace {

// Systems from `first` to `last`, each with a message of a point and of a power input in the
// view's state, a fault, and a point and an input of names of its own.
void AddSystems(const Database& db, int first, int last, int recipients) {
  for (int s = first; s <= last; ++s) {
    const QString serial = u"S-%1"_s.arg(s);
    AddSystem(db, serial, s, u"ΣΥΣΤΗΜΑ%1Ω"_s.arg(s));
    AddPoint(db, serial, 1, 0, u"ΖΩΝΗ%1Ω"_s.arg(s));
    AddPowerInput(db, serial, 2, u"ΓΕΝΝΗΤΡΙΑ-%1"_s.arg(s));
    AddPointMessage(db, serial, {.recipients = recipients});
    AddPowerMessage(db, serial, {.number = 2, .recipients = recipients});
    AddFault(db, serial, kSystemFault, 1);
  }
}

}  // namespace

class TestMessageListRoundTrips : public QObject {
  Q_OBJECT
 private slots:
  void statementsDoNotGrowWithTheSystems_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("view");
    for (Dialect engine : TestEngines()) {
      QTest::newRow(qPrintable(EngineName(engine) + u"/new"_s))
          << int(engine) << int(MessageView::New);
      QTest::newRow(qPrintable(EngineName(engine) + u"/archive"_s))
          << int(engine) << int(MessageView::Archive);
    }
  }
  void statementsDoNotGrowWithTheSystems() {
    QFETCH(int, view);
    const MessageView shown = MessageView(view);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystems(db, 1, 2, shown == MessageView::New ? 3 : 0);
    auto counted = [&db, shown] {
      BuildMessageList(db, shown);
      const qint64 before = db.StatementsSent();
      const MessageListText list = BuildMessageList(db, shown);
      return std::pair{list, db.StatementsSent() - before};
    };
    const auto [two, twoStatements] = counted();
    AddSystems(db, 3, 12, shown == MessageView::New ? 3 : 0);
    const auto [twelve, twelveStatements] = counted();
    QCOMPARE(twelveStatements, twoStatements);
    QVERIFY(two.entries > 0);
    QCOMPARE(twelve.entries, 6 * two.entries);
    // Each system's messages are told under it, with its own point.
    for (int s = 1; s <= 12; ++s) {
      QCOMPARE(twelve.text.count(u"ΣΥΣΤΗΜΑ%1Ω"_s.arg(s)), qsizetype(1));
      QCOMPARE(twelve.text.count(u"ΖΩΝΗ%1Ω"_s.arg(s)), qsizetype(1));
      const qsizetype system = twelve.text.indexOf(u"ΣΥΣΤΗΜΑ%1Ω"_s.arg(s));
      const qsizetype point = twelve.text.indexOf(u"ΖΩΝΗ%1Ω"_s.arg(s));
      QVERIFY(system < point);
      for (int t = 1; t <= 12; ++t) {
        const qsizetype other = twelve.text.indexOf(u"ΣΥΣΤΗΜΑ%1Ω"_s.arg(t));
        QVERIFY(t == s || other < system || other > point);
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestMessageListRoundTrips)
#include "tst_message_list_round_trips.moc"
