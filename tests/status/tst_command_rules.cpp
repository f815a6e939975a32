/*
 * Checks the rules behind the operator's commands on plain values: whether typed text is accepted,
 * which text a command carries, which choices are offered and which notices follow an outcome. In
 * the table-driven tests a function ending in _data declares columns and adds rows, and the test
 * of the same name runs once per row, fetching its values by column name. Columns must therefore
 * be declared before rows, and each row must give its values in column order. The last test alone
 * needs a database: it writes its own systems and points, then reads them back through the command
 * queries on each test engine.
 */
#include <QTest>

#include "status/CommandTexts.h"
#include "status/Commands.h"
#include "status/OperatorCode.h"
#include "status/TerminalRequest.h"
#include "support/TestDatabases.h"

// Lets addColumn and QFETCH store these types in a test table. The declarations stand outside any
// namespace and before the first column of either type.
Q_DECLARE_METATYPE(CodeCheck)
Q_DECLARE_METATYPE(DelayCheck)

namespace {

// The parameters come as model, then softver, but the values are bound as softver, then model, to
// follow the column list. Swapping one order without the other would store each text in the wrong
// column.
void AddSystem(const Database& db, const QString& serial, const QVariant& model,
               const QVariant& softver) {
  db.Execute(
      QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
                     "SyI_Used, SyI_Online, SyI_Softver, SyI_Model) VALUES (?, 1, 1, 1, ?, ?)"),
      {serial, softver, model});
}

// The name is a QVariant so that a test can store NULL as well as an empty text. Passing 0 for
// used writes a point the bypass list must leave out.
void AddPoint(const Database& db, const QString& serial, int number, const QVariant& name,
              int used = 1) {
  db.Execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, "
                            "SeI_Sensorname, SeI_Used) VALUES (?, ?, ?, ?)"),
             {serial, number, name, used});
}

// Builds the expected text of a two-line notice; the lines are parted by CR LF, not by a bare line
// feed.
QString Lines(QStringView first, QStringView second) {
  return first.toString() + QStringLiteral("\r\n") + second.toString();
}

}  // namespace

class TestCommandRules : public QObject {
  Q_OBJECT
 private slots:
  // Digits are checked before length. "ab" is both too short and not numeric, and the expected
  // answer is NotDigits, so one input gives one message. Of pure digits, 4 to 8 are accepted: 3
  // and 9 fall just outside.
  void operatorCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<CodeCheck>("expected");
    QTest::newRow("4 digits") << u"1234"_qs << CodeCheck::Accepted;
    QTest::newRow("8 digits") << u"12345678"_qs << CodeCheck::Accepted;
    QTest::newRow("leading zeros") << u"0007"_qs << CodeCheck::Accepted;
    QTest::newRow("3 digits") << u"123"_qs << CodeCheck::WrongLength;
    QTest::newRow("9 digits") << u"123456789"_qs << CodeCheck::WrongLength;
    // An empty code has a result of its own instead of counting as a wrong length of 0.
    QTest::newRow("empty") << QString() << CodeCheck::Empty;
    QTest::newRow("a letter") << u"12a4"_qs << CodeCheck::NotDigits;
    QTest::newRow("letters and too short: digit message only") << u"ab"_qs << CodeCheck::NotDigits;
    QTest::newRow("letter and too long") << u"123456789x"_qs << CodeCheck::NotDigits;
    // Nothing is trimmed: without its space this code would have four digits and pass.
    QTest::newRow("leading space") << u" 1234"_qs << CodeCheck::NotDigits;
    QTest::newRow("inner space") << u"12 34"_qs << CodeCheck::NotDigits;
    QTest::newRow("only a space") << u" "_qs << CodeCheck::NotDigits;
    QTest::newRow("sign") << u"-1234"_qs << CodeCheck::NotDigits;
    QTest::newRow("separator") << u"12;34"_qs << CodeCheck::NotDigits;
    // These are digits to QChar::isDigit, so the check has to compare with '0' to '9' to refuse
    // them.
    QTest::newRow("digits of another script") << u"١٢٣٤"_qs << CodeCheck::NotDigits;
  }
  void operatorCode() {
    QFETCH(QString, code);
    QFETCH(CodeCheck, expected);
    QCOMPARE(CheckOperatorCode(code), expected);
  }

  // The limit is on the value, 0 to 24, and not on the number of characters: "024" is 24 and
  // passes, while "25" does not.
  void notificationDelay_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<DelayCheck>("expected");
    QTest::newRow("0") << u"0"_qs << DelayCheck::Accepted;
    QTest::newRow("1") << u"1"_qs << DelayCheck::Accepted;
    QTest::newRow("24") << u"24"_qs << DelayCheck::Accepted;
    QTest::newRow("024") << u"024"_qs << DelayCheck::Accepted;
    QTest::newRow("many zeros then 24") << u"0000000000000000000000024"_qs << DelayCheck::Accepted;
    QTest::newRow("25") << u"25"_qs << DelayCheck::OutOfRange;
    QTest::newRow("100") << u"100"_qs << DelayCheck::OutOfRange;
    // Unlike the operator code, an empty delay has no result of its own and counts as out of
    // range.
    QTest::newRow("empty, as Cancel gives") << QString() << DelayCheck::OutOfRange;
    // This number does not fit in 64 bits. It must still be reported as out of range, neither
    // wrapped to a small value nor taken for text that is not a number.
    QTest::newRow("20 digits") << u"99999999999999999999"_qs << DelayCheck::OutOfRange;
    QTest::newRow("many zeros then 25")
        << u"0000000000000000000000025"_qs << DelayCheck::OutOfRange;
    // A sign is not a digit, so -1 is refused for its form before its value is looked at.
    QTest::newRow("-1") << u"-1"_qs << DelayCheck::NotDigits;
    QTest::newRow("+5") << u"+5"_qs << DelayCheck::NotDigits;
    QTest::newRow("leading space") << u" 5"_qs << DelayCheck::NotDigits;
    QTest::newRow("trailing space") << u"5 "_qs << DelayCheck::NotDigits;
    QTest::newRow("fraction") << u"1.5"_qs << DelayCheck::NotDigits;
    QTest::newRow("a letter and out of range") << u"99x"_qs << DelayCheck::NotDigits;
  }
  void notificationDelay() {
    QFETCH(QString, text);
    QFETCH(DelayCheck, expected);
    QCOMPARE(CheckNotificationDelay(text), expected);
  }

  // Models 1A and 1B depend on the version, the other supported models do not. A version counts as
  // its digits without the point: 1.14 is 114 and too old, 1.15 is 115 and enough, 2.05 is 205,
  // but 1.2 is only 12 and fails.
  void supportsAutoNotification_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("softver");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1B at 1.14") << u"SENTARIX-1B"_qs << u"1.14"_qs << false;
    QTest::newRow("1B at 1.15") << u"SENTARIX-1B"_qs << u"1.15"_qs << true;
    QTest::newRow("1A at 1.14") << u"SENTARIX-1A"_qs << u"1.14"_qs << false;
    QTest::newRow("1A at 1.15") << u"SENTARIX-1A"_qs << u"1.15"_qs << true;
    QTest::newRow("1A at 1.2, which is 12") << u"SENTARIX-1A"_qs << u"1.2"_qs << false;
    QTest::newRow("1A at 2.05") << u"SENTARIX-1A"_qs << u"2.05"_qs << true;
    QTest::newRow("1A without a version number") << u"SENTARIX-1A"_qs << u"v1"_qs << false;
    QTest::newRow("1B without a version") << u"SENTARIX-1B"_qs << QString() << false;
    QTest::newRow("2E at any version") << u"SENTARIX-2E"_qs << u"0.01"_qs << true;
    QTest::newRow("2E without a version") << u"SENTARIX-2E"_qs << QString() << true;
    // Version 1.00 would be too old for 1A or 1B, so these rows pass on the model alone.
    for (const char* m : {"1C", "1D", "1E", "1F", "1G", "2D", "2F"})
      QTest::addRow("%s", m) << QStringLiteral("SENTARIX-") + QString::fromLatin1(m) << u"1.00"_qs
                             << true;
    QTest::newRow("contained anywhere") << u"Μονάδα SENTARIX-2F/EU"_qs << u"1.00"_qs << true;
    QTest::newRow("case-sensitive") << u"sentarix-2e"_qs << u"1.30"_qs << false;
    // 2A and 1H are close to supported names but unsupported, even at 1.30, so the models form a
    // list and not a range of letters.
    QTest::newRow("2A") << u"SENTARIX-2A"_qs << u"1.30"_qs << false;
    QTest::newRow("1H") << u"SENTARIX-1H"_qs << u"1.30"_qs << false;
    QTest::newRow("no model") << QString() << u"1.30"_qs << false;
  }
  void supportsAutoNotification() {
    QFETCH(QString, model);
    QFETCH(QString, softver);
    QFETCH(bool, expected);
    QCOMPARE(SupportsAutoNotification(model, softver), expected);
  }

  // The attribute texts are built while the table is filled, so the test itself has only to
  // compare. Fields are joined by semicolons with the code first; the code stays text, which keeps
  // the zeros of "0042".
  void attributeTexts_data() {
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("expected");
    const QString code = QStringLiteral("0042");
    QTest::newRow("automatic controller, automatic")
        << NotificationAttributes(code, 2, true, QString()) << u"0042;2"_qs;
    QTest::newRow("automatic controller, off")
        << NotificationAttributes(code, 0, true, QString()) << u"0042;0"_qs;
    // The delay goes out as typed: "024" is accepted as 24 but is not rewritten.
    QTest::newRow("older controller, on, delay as typed")
        << NotificationAttributes(code, 1, false, u"024"_qs) << u"0042;1;024"_qs;
    // An older controller gets three fields even when switched off, so the missing delay is filled
    // with 0. An automatic controller gets two.
    QTest::newRow("older controller, off: delay 0, not asked")
        << NotificationAttributes(code, 0, false, QString()) << u"0042;0;0"_qs;
    QTest::newRow("relay off") << RelayAttributes(code, 0) << u"0042;0"_qs;
    QTest::newRow("relay on") << RelayAttributes(code, 1) << u"0042;1"_qs;
    // The order is code, point number, state, where 1 bypasses the point and 0 makes it active.
    QTest::newRow("point 7 bypassed") << BypassAttributes(code, 7, 1) << u"0042;7;1"_qs;
    QTest::newRow("point 7 active") << BypassAttributes(code, 7, 0) << u"0042;7;0"_qs;
    QTest::newRow("point 12") << BypassAttributes(code, 12, 1) << u"0042;12;1"_qs;
  }
  void attributeTexts() {
    QFETCH(QString, attributes);
    QFETCH(QString, expected);
    QCOMPARE(attributes, expected);
  }

  void notificationChoices() {
    using namespace CommandTexts;
    const std::vector<ChoiceEntry> older = NotificationModeEntries(false);
    QCOMPARE(older,
             (std::vector<ChoiceEntry>{{u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"_qs, 0}, {u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"_qs, 1}}));
    const std::vector<ChoiceEntry> automatic = NotificationModeEntries(true);
    // The size is compared first because a failed QCOMPARE leaves the test, which keeps index 2
    // from being read past the end.
    QCOMPARE(automatic.size(), size_t(3));
    QCOMPARE(automatic[2], (ChoiceEntry{u"ΑΥΤΟΜΑΤΗ"_qs, 2}));
    QCOMPARE(NotificationCodePrompt(true), u"Παρακαλώ εισάγετε τον κωδικό ασφαλείας"_qs);
    QCOMPARE(NotificationCodePrompt(false), u"Παρακαλώ εισάγετε τον κωδικό εισόδου"_qs);
    // A delay is asked for in one case, an older controller being switched on. This has to agree
    // with the attribute texts, which put 0 in the delay field when it is switched off.
    QVERIFY(AsksNotificationDelay(false, 1));
    QVERIFY(!AsksNotificationDelay(false, 0));
    QVERIFY(!AsksNotificationDelay(true, 1));
    QVERIFY(!AsksNotificationDelay(true, 2));
    QCOMPARE(BypassStateEntries(),
             (std::vector<ChoiceEntry>{{u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΟ"_qs, 0}, {u"ΠΑΡΑΚΑΜΨΗ"_qs, 1}}));
  }

  // The requested state is the opposite of the one the caption shows. Only the exact "on" caption
  // asks for 0; a trailing space or an empty caption already asks for 1.
  void relayStateFollowsTheCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("state");
    QTest::newRow("on: switch off") << u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_qs << 0;
    QTest::newRow("off: switch on") << u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_qs << 1;
    QTest::newRow("any other caption") << u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ "_qs << 1;
    QTest::newRow("empty") << QString() << 1;
  }
  void relayStateFollowsTheCaption() {
    QFETCH(QString, caption);
    QFETCH(int, state);
    QCOMPARE(RequestedRelayState(caption), state);
  }

  // The icon column holds an int, so NoticeIcon needs no metatype declaration. In rows without a
  // text the icon is a filler and is not compared.
  void replyNotices_data() {
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("text");  // empty: no message
    QTest::addColumn<int>("icon");
    const int critical = int(NoticeIcon::Critical), exclamation = int(NoticeIcon::Exclamation);
    QTest::newRow("0") << 0 << QString() << 0;
    QTest::newRow("1, done") << 1 << QString() << 0;
    QTest::newRow("2") << 2 << u"ΛΑΘΟΣ ΚΩΔΙΚΟΣ"_qs << critical;
    QTest::newRow("3") << 3 << u"ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ"_qs << critical;
    QTest::newRow("4") << 4 << u"ΣΥΣΤΗΜΑ ΣΕ ΔΙΑΔΙΚΑΣΙΑ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ"_qs << exclamation;
    QTest::newRow("5") << 5 << CommandTexts::kNotAvailableReply.toString() << exclamation;
    QTest::newRow("6") << 6 << CommandTexts::kNotAvailableReply.toString() << exclamation;
    QTest::newRow("7") << 7 << QString() << 0;
    QTest::newRow("-2") << -2 << QString() << 0;
  }
  void replyNotices() {
    QFETCH(int, reply);
    QFETCH(QString, text);
    QFETCH(int, icon);
    RequestOutcome outcome;
    outcome.reply = reply;
    const std::vector<Notice> notices = OutcomeNotices(outcome);
    // Without a message there is no first notice to look at, so the test has to end here.
    if (text.isEmpty()) {
      QVERIFY(notices.empty());
      return;
    }
    QCOMPARE(notices.size(), size_t(1));
    QCOMPARE(notices[0].text, text);
    QCOMPARE(int(notices[0].icon), icon);
    QVERIFY(!notices[0].error);
  }

  // Later outcomes are copies of earlier ones with some fields changed, so altering timedOut or
  // notPosted also alters the cases built from them.
  void failureNotices() {
    using namespace CommandTexts;
    const DbError error(7, u"disk I/O error"_qs);

    RequestOutcome timedOut;
    timedOut.timedOut = true;
    std::vector<Notice> notices = OutcomeNotices(timedOut);
    QCOMPARE(notices.size(), size_t(1));
    // Written out in full to pin the wording and the line break; the same notice is compared
    // through its constants further down.
    QCOMPARE(notices[0].text,
             u"Η εκτέλεση της εντολής είναι αδύνατη.\r\nΒεβαιωθείτε ότι η εφαρμογή SENTARIX Server "
             u"βρίσκεται σε λειτουργία και είναι συνδεδεμένη"_qs);
    QCOMPARE(notices[0].icon, NoticeIcon::Critical);

    RequestOutcome notPosted;
    notPosted.failure = error;
    notices = OutcomeNotices(notPosted);
    QCOMPARE(notices.size(), size_t(1));
    QCOMPARE(notices[0].text, kOutcomeUnknown.toString());
    QCOMPARE(notices[0].error->Number(), 7);

    // The failure is the same as before, but now the row is left behind, and that adds the second
    // line to the text.
    RequestOutcome lostWhileWaiting = notPosted;
    lostWhileWaiting.failedAt = RequestStage::Waiting;
    lostWhileWaiting.rowLeft = true;
    notices = OutcomeNotices(lostWhileWaiting);
    QCOMPARE(notices.size(), size_t(1));
    QCOMPARE(notices[0].text, Lines(kOutcomeUnknown, kRequestMayStillRun));

    // The time-out is told, then that its row may still be carried out.
    RequestOutcome timedOutAndLeft = timedOut;
    timedOutAndLeft.failure = error;
    timedOutAndLeft.failedAt = RequestStage::Deleting;
    timedOutAndLeft.rowLeft = true;
    notices = OutcomeNotices(timedOutAndLeft);
    QCOMPARE(notices.size(), size_t(2));
    QCOMPARE(notices[0].text, Lines(kTimeOutFirstLine, kTimeOutSecondLine));
    QCOMPARE(notices[1].text, Lines(kOutcomeUnknown, kRequestMayStillRun));

    // After a reply the outcome is known: only the row is said to have stayed.
    RequestOutcome repliedAndLeft;
    repliedAndLeft.reply = 2;
    repliedAndLeft.failure = error;
    repliedAndLeft.failedAt = RequestStage::Deleting;
    repliedAndLeft.rowLeft = true;
    notices = OutcomeNotices(repliedAndLeft);
    QCOMPARE(notices.size(), size_t(2));
    QCOMPARE(notices[0].text, kWrongCodeReply.toString());
    QCOMPARE(notices[1].text, kRequestNotDeleted.toString());
    // Reply 1 has no message of its own, so of the two notices only the one about the row remains.
    repliedAndLeft.reply = 1;
    notices = OutcomeNotices(repliedAndLeft);
    QCOMPARE(notices.size(), size_t(1));
    QCOMPARE(notices[0].text, kRequestNotDeleted.toString());
  }

  void commandQueries_data() { AddEngineRows(); }
  void commandQueries() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    // The apostrophe would end a quoted SQL text early, so this serial works only where it is
    // bound as a parameter.
    const QString serial = QStringLiteral("O'B-1");
    AddSystem(db, serial, u"SENTARIX-1B"_qs, u"1.15"_qs);
    AddSystem(db, u"OLD"_qs, u"SENTARIX-1B"_qs, u"1.14"_qs);
    // Written as 12, 3, 7 and expected as 3, 7, 12: the order is by number, since as text "12"
    // would come before "3". The empty name and the NULL name get the same substitute, point 5 is
    // out of use, and the point of the other system must not appear.
    AddPoint(db, serial, 12, u"ΨΥΓΕΙΟ"_qs);
    AddPoint(db, serial, 3, u""_qs);
    AddPoint(db, serial, 7, QVariant());
    AddPoint(db, serial, 5, u"ΕΚΤΟΣ ΧΡΗΣΗΣ"_qs, 0);
    AddPoint(db, u"OLD"_qs, 1, u"ΑΛΛΟ"_qs);

    const auto system = ReadNotificationSystem(db, serial);
    QVERIFY(system);
    QCOMPARE(system->serial, serial);
    QVERIFY(system->supportsAuto);
    QVERIFY(!ReadNotificationSystem(db, u"OLD"_qs)->supportsAuto);
    // An unknown serial gives an empty result and not an exception.
    QVERIFY(!ReadNotificationSystem(db, u"MISSING"_qs));
    QCOMPARE(ReadRelaySystem(db, serial), std::optional<QString>(serial));
    QVERIFY(!ReadRelaySystem(db, u"MISSING"_qs));

    QStringList entries;
    for (const MonitoringPoint& p : ReadBypassPoints(db, serial)) entries << PointEntryText(p);
    QCOMPARE(entries,
             (QStringList{u"[3] Ανώνυμη ζώνη"_qs, u"[7] Ανώνυμη ζώνη"_qs, u"[12] ΨΥΓΕΙΟ"_qs}));
    QVERIFY(ReadBypassPoints(db, u"MISSING"_qs).empty());
  }
};

// Runs with a core application, so no display is needed. The moc include below belongs here
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCommandRules)
#include "tst_command_rules.moc"
