/*
 * Checks how BuildStatusView turns the stored rows of one system into the texts, colours and
 * enabled flags of the status window, without opening a window. Each database test makes a scratch
 * database, writes rows through the fixture helpers, builds a view for one serial and compares its
 * fields. A view is a snapshot, so a test that changes rows afterwards has to build another. Many
 * view fields are optional: no value means that the window keeps what it shows, while an empty
 * text clears it, and the tests keep the two apart. The database tests run once per engine, and
 * those with more columns multiply their cases by the engines.
 */
#include <QTest>

#include "StatusFixture.h"
#include "StatusTestPrinting.h"
#include "app/ShellTexts.h"
#include "data/DateTexts.h"
#include "data/Units.h"
#include "status/StatusRefresh.h"
#include "status/StatusTexts.h"
#include "support/TestDatabases.h"

using namespace fixture;
using namespace Qt::StringLiterals;

namespace {

// The system under test in nearly all cases; SX-200 stands for another system whose rows must not
// leak into its view.
const QString kSerial = QStringLiteral("SX-100");

// A connected system with a state row, one point and the system supply: the usual case a test
// then changes.
void AddConnectedSystem(const Database& db, const QString& serial = kSerial) {
  // The last argument is the online state. Only 1 fills the grids and enables the buttons, so the
  // helper has to pass 1.
  AddSystem(db, serial, 1);
  AddState(db, serial);
  AddPoint(db, serial, {.number = 1});
  AddPointState(db, serial, 1);
  // Supply 1 is shown under a fixed label, so the name stored here does not reach the grid.
  AddPower(db, serial, 1, QStringLiteral("ΚΕΝΤΡΙΚΗ"));
  AddPowerState(db, serial, 1);
}

// Keeps the order of the grid, so comparing one list checks the number of rows, their order and
// their labels together.
QStringList PointLabels(const StatusView& view) {
  QStringList labels;
  for (const PointRow& row : view.pointRows) labels << row.label;
  return labels;
}

// Adds the engine column and a row per engine and case.
template <typename AddCases>
void EngineCases(AddCases addCases) {
  // The engine column is added first, so each row has to start with int(engine). Further columns
  // are the callback's task, and it must add them before its first row.
  QTest::addColumn<int>("engine");
  for (Dialect engine : TestEngines()) addCases(engine, EngineName(engine));
}

}  // namespace

class TestStatusRefresh : public QObject {
  Q_OBJECT
 private slots:
  void gridHeaderCaptions() {
    // The padding is part of the caption: 59 spaces stand before the word here, and the supply
    // header below has 60 before and 15 after.
    QCOMPARE(kPointHeaderText, QString(59, u' ') + u"ΣΗΜΕΙΟ"_s);
    QCOMPARE(kReadingHeaderText, u"  ΕΝΔΕΙΞΗ");
    QCOMPARE(kPowerHeaderText, QString(60, u' ') + u"ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ"_s + QString(15, u' '));
    QCOMPARE(kPowerStateHeaderText, u" ΚΑΤΑΣΤΑΣΗ");
    // Two look-alikes kept as the window has always shown them: a Latin "OK" for a power input,
    // a Greek "ΟΚ" for the system, and a Latin M in "Mηνύματα".
    QCOMPARE(kPowerOkText.at(0), QChar(u'O'));
    // Given as escapes because Greek omicron and kappa look just like the Latin letters in an
    // editor.
    QCOMPARE(kSystemOkText.right(2), QStringView(u"\u039F\u039A"));
    QCOMPARE(ShellTexts::kMessages.at(0), QChar(u'M'));
  }

  // The same stored rows are viewed under each online state. Only 1 counts as connected; 2,
  // programming, has a text of its own but is red and without data like 0.
  void connectionStates_data() {
    EngineCases([](Dialect engine, const QString& name) {
      // Columns belong to the table and not to a row, so they are declared on the first engine's
      // pass only. The later passes just add rows.
      if (engine == TestEngines().first()) {
        QTest::addColumn<int>("online");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rgb>("colour");
      }
      QTest::newRow(qPrintable(name + u"/offline"_s))
          << int(engine) << 0 << kNotConnectedText.toString() << Colours::kRed;
      QTest::newRow(qPrintable(name + u"/online"_s))
          << int(engine) << 1 << kConnectedText.toString() << Colours::kGreen;
      QTest::newRow(qPrintable(name + u"/programming"_s))
          << int(engine) << 2 << kProgrammingText.toString() << Colours::kRed;
    });
  }
  void connectionStates() {
    QFETCH(int, online);
    QFETCH(QString, text);
    QFETCH(Rgb, colour);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial, online);
    // Alarm, relay and clock are all set on purpose: were the online state ignored, captions,
    // colours and a date would show up in the checks below.
    AddState(db, kSerial, 1, 1, MomentSqlText(MakeMoment(2024, 3, 5, 15, 7)));
    AddPoint(db, kSerial, {.number = 1});
    AddPointState(db, kSerial, 1);
    AddPower(db, kSerial, 1);
    AddPowerState(db, kSerial, 1);
    AddFault(db, kSerial);

    const StatusView view = BuildStatusView(db, kSerial);
    QVERIFY(view.system);
    QCOMPARE(view.label6, (TextAndColour{text, colour}));
    // The connected case shows that the rows are complete, so the empty grids of the other two
    // cases come from the online state and not from missing data.
    if (online == 1) {
      QCOMPARE(view.pointRows.size(), size_t(1));
      QCOMPARE(view.powerRows.size(), size_t(1));
      QCOMPARE(view.command4.enabled, true);
      QCOMPARE(view.command5.enabled, true);
      QCOMPARE(view.command7Enabled, true);
      QCOMPARE(view.systemStatus, (TextAndColour{kFaultsText.toString(), Colours::kLightRed}));
      return;
    }
    QVERIFY(view.pointRows.empty());
    QVERIFY(view.powerRows.empty());
    QCOMPARE(view.command4.enabled, false);
    QCOMPARE(view.command5.enabled, false);
    QCOMPARE(view.command7Enabled, false);
    // Captions and colours stay as they were.
    QCOMPARE(view.command4.caption, std::nullopt);
    QCOMPARE(view.command4.background, std::nullopt);
    QCOMPARE(view.command5.caption, std::nullopt);
    QCOMPARE(view.command5.background, std::nullopt);
    // An empty text and not a missing value: the old date is cleared, whereas the button captions
    // above are left alone.
    QCOMPARE(view.systemDateTimeLabel, QString());
    // The system's own fault is not summarised while it is not connected.
    QCOMPARE(view.systemStatus, (TextAndColour{QString(), Colours::kLightGrey}));
    // The messages button does not depend on this system being connected, so the fault still
    // colours it.
    QCOMPARE(view.command3Background, Colours::kLightRed);
  }

  // The alarm value picks the notification caption and its colour, the relay value those of the
  // relay button. The two are independent, so each row tests one value of both.
  void commandButtons_data() {
    EngineCases([](Dialect engine, const QString& name) {
      if (engine == TestEngines().first()) {
        QTest::addColumn<int>("alarm");
        QTest::addColumn<int>("relay");
        QTest::addColumn<QString>("notification");
        QTest::addColumn<Rgb>("notificationColour");
        QTest::addColumn<QString>("relayText");
        QTest::addColumn<Rgb>("relayColour");
      }
      // The return type has to be spelled out: a deduced one would drop the reference, and
      // QTestData cannot be copied.
      const auto row = [&](const char* tag) -> QTestData& {
        return QTest::newRow(qPrintable(name + u'/' + QLatin1String(tag)));
      };
      row("off/relay on") << int(engine) << 0 << 1 << kNotificationOffText.toString()
                          << Colours::kLightGrey << kRelayOnText.toString() << Colours::kLightRed;
      row("on/relay off") << int(engine) << 1 << 0 << kNotificationOnText.toString()
                          << Colours::kLightRed << kRelayOffText.toString() << Colours::kLightGrey;
      row("automatic") << int(engine) << 2 << 0 << kNotificationAutoText.toString()
                       << Colours::kLightGrey << kRelayOffText.toString() << Colours::kLightGrey;
      // Values outside the known ones: mode 3 borrows the caption of the automatic mode but is
      // highlighted, which tells it from mode 2. For the relay only 1 means on, so 2 reads as off.
      row("unknown mode/relay 2") << int(engine) << 3 << 2 << kNotificationAutoText.toString()
                                  << Colours::kLightRed << kRelayOffText.toString()
                                  << Colours::kLightGrey;
    });
  }
  void commandButtons() {
    QFETCH(int, alarm);
    QFETCH(int, relay);
    QFETCH(QString, notification);
    QFETCH(Rgb, notificationColour);
    QFETCH(QString, relayText);
    QFETCH(Rgb, relayColour);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    // No points and no supplies are added: the system row and its state row are enough to enable
    // the commands, and a system without points is still reported as in order.
    AddSystem(db, kSerial, 1);
    AddState(db, kSerial, alarm, relay);

    const StatusView view = BuildStatusView(db, kSerial);
    QCOMPARE(view.command4, (ButtonView{notification, notificationColour, true}));
    QCOMPARE(view.command5, (ButtonView{relayText, relayColour, true}));
    QCOMPARE(view.command7Enabled, true);
    QCOMPARE(view.systemStatus, (TextAndColour{kSystemOkText.toString(), Colours::kLightGrey}));
    QCOMPARE(view.command3Background, Colours::kLightGrey);
  }

  void anotherSystemsFaultColoursOnlyTheMessagesButton_data() { AddEngineRows(); }
  // Two scopes meet here. The status text sums up the faults of the viewed system alone, while the
  // messages button reacts to a fault of any system.
  void anotherSystemsFaultColoursOnlyTheMessagesButton() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddConnectedSystem(db);
    AddSystem(db, QStringLiteral("SX-200"), 1);
    AddFault(db, QStringLiteral("SX-200"));

    const StatusView view = BuildStatusView(db, kSerial);
    QCOMPARE(view.systemStatus, (TextAndColour{kSystemOkText.toString(), Colours::kLightGrey}));
    QCOMPARE(view.command3Background, Colours::kLightRed);
    // The same database seen from the other side: for the system that has the fault, the status
    // text turns as well.
    QCOMPARE(BuildStatusView(db, QStringLiteral("SX-200")).systemStatus,
             (TextAndColour{kFaultsText.toString(), Colours::kLightRed}));
  }

  void pendingMessageColoursTheMessagesButton_data() { AddEngineRows(); }
  void pendingMessageColoursTheMessagesButton() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddConnectedSystem(db);
    // With 0 the event leaves the button grey. The event written next has 3 and colours it, so the
    // value is not compared with 1 alone. Both belong to another system than the one viewed.
    AddPointEvent(db, QStringLiteral("SX-200"), 0);
    QCOMPARE(BuildStatusView(db, kSerial).command3Background, Colours::kLightGrey);
    AddPowerEvent(db, QStringLiteral("SX-200"), 3);
    QCOMPARE(BuildStatusView(db, kSerial).command3Background, Colours::kLightRed);
  }

  void pointColours_data() { AddEngineRows(); }
  // Writes one point per case into a single system, so case i becomes point i + 1 and row i. The
  // alarm colour wins over all others, then out of bounds or not powered gives red, and what is
  // left is grey. A point without power shows a text in place of its reading, whatever its colour.
  void pointColours() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial, 1);
    AddState(db, kSerial);
    // What is written for a point, then the reading and background expected for it.
    struct Case {
      PointState state;
      QString reading;
      Rgb colour;
    };
    const QString normal = ReadingText(0, 4.5);
    // Fields not named keep the fixture's defaults. The flags of 2 and 3 show that anything other
    // than 0 counts as set. In the sixth case alarm 2 and not powered 3's counterpart 1 are both
    // set, and the reading comes from one while the colour comes from the other.
    const std::vector<Case> cases{
        {{.value = 4.5}, normal, Colours::kLightGrey},
        {{.value = 4.5, .outOfBounds = 1}, normal, Colours::kLightRed},
        {{.value = 4.5, .outOfBounds = 1, .alarm = 1}, normal, Colours::kLightBlue},
        {{.value = 4.5, .alarm = 1}, normal, Colours::kLightBlue},
        {{.value = 4.5, .notPowered = 1}, kNotPoweredText.toString(), Colours::kLightRed},
        {{.value = 4.5, .alarm = 2, .notPowered = 1},
         kNotPoweredText.toString(),
         Colours::kLightBlue},
        {{.value = 4.5, .outOfBounds = 1, .notPowered = 3},
         kNotPoweredText.toString(),
         Colours::kLightRed},
        {{.value = QVariant()}, QString(), Colours::kLightGrey},
    };
    for (int i = 0; i < int(cases.size()); ++i) {
      AddPoint(db, kSerial, {.number = i + 1});
      AddPointState(db, kSerial, i + 1, cases[i].state);
    }
    const StatusView view = BuildStatusView(db, kSerial);
    // Compared before the loop, which would otherwise index past the end of a shorter grid.
    QCOMPARE(view.pointRows.size(), cases.size());
    for (int i = 0; i < int(cases.size()); ++i) {
      const PointRow& row = view.pointRows[i];
      QCOMPARE(row.number, i + 1);
      QCOMPARE(row.reading, cases[i].reading);
      QCOMPARE(row.background, cases[i].colour);
      // The limits 2.0 and 8.0 are the fixture's defaults. They are shown alike in all cases, even
      // where the reading is replaced or empty.
      QCOMPARE(row.minLimit, LimitText(0, true, 2.0));
      QCOMPARE(row.maxLimit, LimitText(0, true, 8.0));
    }
    // The limits above are compared with what LimitText returns, so a function that gave only
    // empty texts would pass there. This line rules that out.
    QVERIFY(!view.pointRows[0].minLimit.isEmpty());
  }

  void pointTextsAndLabels_data() { AddEngineRows(); }
  void pointTextsAndLabels() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial, 1);
    AddState(db, kSerial);
    // Digital inputs closed and open, with both limit flags set.
    AddPoint(db, kSerial, {.number = 3, .type = 2, .name = QStringLiteral("ΠΟΡΤΑ")});
    // For type 2 the value is a contact and not a measurement: 1 reads as closed and the 0 of the
    // next point as open. Limits mean nothing for it, so both stay blank although they are stored.
    AddPointState(db, kSerial, 3, {.value = 1});
    AddPoint(db, kSerial, {.number = 4, .type = 2, .name = QStringLiteral("ΠΑΡΑΘΥΡΟ")});
    AddPointState(db, kSerial, 4, {.value = 0});
    // Unnamed, NULL and empty; NULL limits although in use; a lower limit not in use.
    AddPoint(db, kSerial,
             {.number = 7, .name = QVariant(), .minLimit = QVariant(), .maxLimit = QVariant()});
    AddPointState(db, kSerial, 7, {.value = -3.25});
    // Only the lower limit is switched off, so this row must show its upper limit and leave the
    // other blank. One flag must not decide for both.
    AddPoint(db, kSerial, {.number = 8, .type = 1, .name = u""_s, .minUsed = 0});
    AddPointState(db, kSerial, 8, {.value = 55});
    // A name that looks like an argument marker is taken as it stands.
    AddPoint(db, kSerial, {.number = 9, .name = QStringLiteral("ΖΩΝΗ %1 %2")});
    AddPointState(db, kSerial, 9);
    // A type code no 16-bit type matches reads as a number without a unit, never as digital.
    AddPoint(db, kSerial, {.number = 10, .type = 65538});
    AddPointState(db, kSerial, 10, {.value = 1});

    const StatusView view = BuildStatusView(db, kSerial);
    // Rows are indexed by position and not by point number: row 2 below is point 7, row 3 is point
    // 8 and row 5 is point 10.
    QCOMPARE(PointLabels(view),
             (QStringList{u"[3] ΠΟΡΤΑ"_s, u"[4] ΠΑΡΑΘΥΡΟ"_s, u"[7] Ανώνυμη ζώνη"_s,
                          u"[8] Ανώνυμη ζώνη"_s, u"[9] ΖΩΝΗ %1 %2"_s, u"[10] ΨΥΓΕΙΟ"_s}));
    QCOMPARE(view.pointRows[0].reading, u"ΚΛΕΙΣΤΗ");
    QCOMPARE(view.pointRows[1].reading, u"ΑΝΟΙΧΤΗ");
    for (int i : {0, 1}) {
      QCOMPARE(view.pointRows[i].minLimit, QString());
      QCOMPARE(view.pointRows[i].maxLimit, QString());
    }
    QCOMPARE(view.pointRows[2].reading, ReadingText(0, -3.25));
    QCOMPARE(view.pointRows[2].minLimit, QString());
    QCOMPARE(view.pointRows[2].maxLimit, QString());
    QCOMPARE(view.pointRows[3].reading, ReadingText(1, 55));
    QCOMPARE(view.pointRows[3].minLimit, QString());
    QCOMPARE(view.pointRows[3].maxLimit, LimitText(1, true, 8.0));
    // Cut to 16 bits, 65538 would become 65538 - 65536 = 2, the digital type, and the value 1
    // would read as a closed door. A plain number shows that the code was compared whole.
    QCOMPARE(view.pointRows[5].reading, NumberText(1));
  }

  void pointsSortedByNumber_data() { AddEngineRows(); }
  void pointsSortedByNumber() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial, 1);
    AddState(db, kSerial);
    // Chosen so that sorting by text fails: it would give 1, 10, 12, 2, while the expected order
    // is 1, 2, 10, 12. The name repeats the number, so a label with a mismatched name would show.
    for (int number : {12, 2, 10, 1}) {
      AddPoint(db, kSerial, {.number = number, .name = QString::number(number)});
      AddPointState(db, kSerial, number);
    }
    // Out of use, so it must be missing from the sorted list and not leave a blank row between 2
    // and 10.
    AddPoint(db, kSerial, {.number = 5, .used = 0});
    for (int number : {4, 1, 3}) {
      AddPower(db, kSerial, number);
      AddPowerState(db, kSerial, number);
    }
    // Without their keys the tables give their rows in the order they were written, so only the
    // client's sort puts them in order.
    for (const QString& table : {u"Sensors_Info"_s, u"Powermonitoring_Info"_s}) {
      // CREATE TABLE AS copies columns and rows but no primary key. The keyed table is renamed
      // first so that the copy can take its name, and dropped at the end so that the name Keyed is
      // free for the second table.
      db.Execute(u"ALTER TABLE "_s + table + u" RENAME TO Keyed"_s);
      db.Execute(u"CREATE TABLE "_s + table + u" AS SELECT * FROM Keyed"_s);
      db.Execute(u"DROP TABLE Keyed"_s);
    }
    const StatusView view = BuildStatusView(db, kSerial);
    QCOMPARE(PointLabels(view), (QStringList{u"[1] 1"_s, u"[2] 2"_s, u"[10] 10"_s, u"[12] 12"_s}));
    QCOMPARE(view.powerRows.size(), size_t(3));
    // Written as 4, 1, 3. The missing number 2 leaves no gap in the grid.
    QCOMPARE(view.powerRows[0].number, 1);
    QCOMPARE(view.powerRows[1].number, 3);
    QCOMPARE(view.powerRows[2].number, 4);
  }

  void pointsDroppingOutOfUseLeaveTheGrid_data() { AddEngineRows(); }
  void pointsDroppingOutOfUseLeaveTheGrid() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial, 1);
    AddState(db, kSerial);
    for (int number = 1; number <= 12; ++number) {
      AddPoint(db, kSerial, {.number = number});
      AddPointState(db, kSerial, number);
    }
    QCOMPARE(BuildStatusView(db, kSerial).pointRows.size(), size_t(12));
    // Points 11 and 12 go out of use but keep their state rows. The flag in Sensors_Info alone
    // must take them out of the grid, and 12 rows become 10.
    db.Execute(QStringLiteral("UPDATE Sensors_Info SET SeI_Used=0 WHERE SeI_SyI_Serialnumber=? "
                              "AND SeI_Sensornumber>10"),
               {kSerial});
    const StatusView view = BuildStatusView(db, kSerial);
    QCOMPARE(view.pointRows.size(), size_t(10));
    QCOMPARE(view.pointRows.back().number, 10);
  }

  // The version decides which value gives the text: below 1.22 the fault, from 1.22 on the
  // condition. The colour follows the fault in both. So a condition alone reads OK at 1.21 and cut
  // at 1.22, grey both times, and a fault alone does the reverse in red.
  void powerLabelsAndStates_data() {
    EngineCases([](Dialect engine, const QString& name) {
      if (engine == TestEngines().first()) {
        QTest::addColumn<QVariant>("softver");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("state");
        QTest::addColumn<Rgb>("colour");
      }
      const auto row = [&](const char* tag) -> QTestData& {
        return QTest::newRow(qPrintable(name + u'/' + QLatin1String(tag)));
      };
      const QString ok = kPowerOkText.toString(), cut = kPowerCutText.toString();
      row("1.21 condition only") << int(engine) << QVariant(u"1.21"_s) << 0 << 1 << ok
                                 << Colours::kLightGrey;
      row("1.22 condition only") << int(engine) << QVariant(u"1.22"_s) << 0 << 1 << cut
                                 << Colours::kLightGrey;
      row("1.21 fault only") << int(engine) << QVariant(u"1.21"_s) << 1 << 0 << cut
                             << Colours::kLightRed;
      row("1.22 fault only") << int(engine) << QVariant(u"1.22"_s) << 1 << 0 << ok
                             << Colours::kLightRed;
      row("2.05 both") << int(engine) << QVariant(u"2.05"_s) << 2 << 1 << cut << Colours::kLightRed;
      // The version is compared as its digits without the point: 1.3 gives 13, which is below 122
      // and so an older controller, while 2.05 gives 205 and is a newer one.
      row("1.3 is 13") << int(engine) << QVariant(u"1.3"_s) << 0 << 1 << ok << Colours::kLightGrey;
      // A version without a number is taken for an older controller.
      row("no point") << int(engine) << QVariant(u"122"_s) << 0 << 1 << ok << Colours::kLightGrey;
      row("NULL version") << int(engine) << QVariant() << 1 << 0 << cut << Colours::kLightRed;
    });
  }
  void powerLabelsAndStates() {
    QFETCH(QVariant, softver);
    QFETCH(int, fault);
    QFETCH(int, condition);
    QFETCH(QString, state);
    QFETCH(Rgb, colour);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial, 1, softver);
    AddState(db, kSerial);
    AddPower(db, kSerial, 1, QStringLiteral("ΚΕΝΤΡΙΚΗ"));
    AddPowerState(db, kSerial, 1);
    AddPower(db, kSerial, 3, QStringLiteral("ΓΕΝΝΗΤΡΙΑ"));
    // Only this supply takes the values of the row. Supplies 1 and 4 keep the default state, so
    // they show that a fault stays with its own row.
    AddPowerState(db, kSerial, 3, fault, condition);
    AddPower(db, kSerial, 4, QVariant());
    AddPowerState(db, kSerial, 4);

    const StatusView view = BuildStatusView(db, kSerial);
    QCOMPARE(view.powerRows.size(), size_t(3));
    // Number 1 is the system's own supply and has a fixed label, whatever its stored name. The
    // others are counted from the one after it, so number 3 is shown as [2] and number 4 as [3].
    QCOMPARE(view.powerRows[0].label, u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ");
    QCOMPARE(view.powerRows[0].state, u"OK");
    QCOMPARE(view.powerRows[0].background, Colours::kLightGrey);
    QCOMPARE(view.powerRows[1].label, u"[2] ΓΕΝΝΗΤΡΙΑ");
    QCOMPARE(view.powerRows[1].state, state);
    QCOMPARE(view.powerRows[1].background, colour);
    // A NULL name gets the same substitute as an unnamed point.
    QCOMPARE(view.powerRows[2].label, u"[3] Ανώνυμη ζώνη");
  }

  void missingCurrentConditionRows_data() { AddEngineRows(); }
  // Points and supplies are listed from their Info tables, and the current condition is an
  // addition that may not be there yet. A row without it must stay in the grid with an empty
  // reading or state, in grey.
  void missingCurrentConditionRows() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial, 1);
    AddState(db, kSerial);
    AddPoint(db, kSerial, {.number = 1});
    AddPointState(db, kSerial, 1, {.outOfBounds = 1});
    AddPoint(db, kSerial, {.number = 2, .name = QStringLiteral("ΝΕΟ")});
    AddPower(db, kSerial, 1);
    AddPower(db, kSerial, 2, QStringLiteral("UPS"));
    // Fault and condition are both set, so the state reads cut under either version rule and the
    // test does not depend on the fixture's version.
    AddPowerState(db, kSerial, 2, 1, 1);

    const StatusView view = BuildStatusView(db, kSerial);
    QCOMPARE(view.pointRows.size(), size_t(2));
    QCOMPARE(view.pointRows[0].background, Colours::kLightRed);
    const PointRow& unknown = view.pointRows[1];
    QCOMPARE(unknown.label, u"[2] ΝΕΟ");
    QCOMPARE(unknown.reading, QString());
    QCOMPARE(unknown.background, Colours::kLightGrey);
    // The limits belong to the point and not to its condition, so they are known before the first
    // reading.
    QCOMPARE(unknown.minLimit, LimitText(0, true, 2.0));
    QCOMPARE(unknown.maxLimit, LimitText(0, true, 8.0));
    QCOMPARE(view.powerRows.size(), size_t(2));
    QCOMPARE(view.powerRows[0].label, u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ");
    QCOMPARE(view.powerRows[0].state, QString());
    QCOMPARE(view.powerRows[0].background, Colours::kLightGrey);
    QCOMPARE(view.powerRows[1].state, kPowerCutText);
    QCOMPARE(view.command7Enabled, true);
  }

  void missingStateRowAllowsNoCommand_data() { AddEngineRows(); }
  // The system is connected but has no row in Systems_Current_Condition. Without it the
  // notification and relay states are unknown, so no command may be given, yet the grid and the
  // fault summary come from other tables and still work.
  void missingStateRowAllowsNoCommand() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial, 1);
    AddPoint(db, kSerial, {.number = 1});
    AddPointState(db, kSerial, 1);
    AddFault(db, kSerial);

    const StatusView view = BuildStatusView(db, kSerial);
    QCOMPARE(view.label6, (TextAndColour{kConnectedText.toString(), Colours::kGreen}));
    // The order is caption, background, enabled: the button is switched off while its caption and
    // colour are kept.
    QCOMPARE(view.command4, (ButtonView{std::nullopt, std::nullopt, false}));
    QCOMPARE(view.command5, (ButtonView{std::nullopt, std::nullopt, false}));
    QCOMPARE(view.command7Enabled, false);
    QCOMPARE(view.systemDateTimeLabel, QString());
    QCOMPARE(view.systemStatus, (TextAndColour{kFaultsText.toString(), Colours::kLightRed}));
    QCOMPARE(view.pointRows.size(), size_t(1));
  }

  // None of these serials is stored, and all must give the same view, whether the system was
  // removed or never chosen.
  void missingSystemKeepsHeaderAndButtons_data() {
    EngineCases([](Dialect engine, const QString& name) {
      if (engine == TestEngines().first()) QTest::addColumn<QString>("serial");
      QTest::newRow(qPrintable(name + u"/gone"_s)) << int(engine) << u"SX-999"_s;
      // Put into the SQL text, this serial would make the condition true for each row and find the
      // stored system. Bound as a parameter, it matches nothing.
      QTest::newRow(qPrintable(name + u"/spliced"_s)) << int(engine) << u"x' OR '1'='1"_s;
      QTest::newRow(qPrintable(name + u"/empty"_s)) << int(engine) << QString();
    });
  }
  void missingSystemKeepsHeaderAndButtons() {
    QFETCH(QString, serial);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddConnectedSystem(db);
    // The messages button is the one part that does not need the viewed system. This event gives
    // it something to show in the last check.
    AddPointEvent(db, kSerial, 1);

    const StatusView view = BuildStatusView(db, serial);
    QVERIFY(!view.system);
    // No value, unlike the empty text of a system that is not connected: the header keeps what it
    // showed before. The buttons likewise have no enabled state at all, instead of false.
    QCOMPARE(view.label6, std::nullopt);
    QCOMPARE(view.systemDateTimeLabel, std::nullopt);
    QCOMPARE(view.systemStatus, std::nullopt);
    QCOMPARE(view.command4, ButtonView{});
    QCOMPARE(view.command5, ButtonView{});
    QCOMPARE(view.command7Enabled, std::nullopt);
    QVERIFY(view.pointRows.empty());
    QVERIFY(view.powerRows.empty());
    QCOMPARE(view.command3Background, Colours::kLightRed);
  }

  void serialWithApostrophe_data() { AddEngineRows(); }
  // Each query of the refresh takes the serial, and the apostrophe would break any that spliced it
  // into its text. So the grids, the buttons and the fault summary are all checked, and not just
  // the system row.
  void serialWithApostrophe() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    const QString serial = QStringLiteral("O'NEIL-7");
    AddConnectedSystem(db, serial);
    AddFault(db, serial);
    const StatusView view = BuildStatusView(db, serial);
    QVERIFY(view.system);
    QCOMPARE(view.system->serial, serial);
    // The location number and the reading 4.5 are defaults of the fixture helpers, so changing
    // them there changes the expected values here.
    QCOMPARE(view.system->locationNumber, 4);
    QCOMPARE(view.pointRows.size(), size_t(1));
    QCOMPARE(view.pointRows[0].reading, ReadingText(0, 4.5));
    QCOMPARE(view.powerRows.size(), size_t(1));
    QCOMPARE(view.powerRows[0].state, u"OK");
    QCOMPARE(view.command4.enabled, true);
    QCOMPARE(view.systemStatus, (TextAndColour{kFaultsText.toString(), Colours::kLightRed}));
  }

  void controllerClock_data() {
    EngineCases([](Dialect engine, const QString& name) {
      if (engine == TestEngines().first()) {
        QTest::addColumn<QVariant>("rtc");
        QTest::addColumn<QString>("text");
      }
      // The 30 seconds are there to show that the label drops them and does not round up: the
      // expected time is 3:07.
      const Moment afternoon = MakeMoment(2024, 3, 5, 15, 7, 30);
      QTest::newRow(qPrintable(name + u"/null"_s)) << int(engine) << QVariant() << QString();
      // Day zero of OLE Automation dates. It stands for a clock that was never set, so it is shown
      // as empty, like NULL, and not as a date in 1899.
      QTest::newRow(qPrintable(name + u"/zero date"_s))
          << int(engine) << QVariant(u"1899-12-30 00:00:00"_s) << QString();
      QTest::newRow(qPrintable(name + u"/set"_s))
          << int(engine) << QVariant(MomentSqlText(afternoon))
          << u"Τρίτη 5 Μαρτίου 2024\r\n3:07 μμ"_s;
    });
  }
  void controllerClock() {
    QFETCH(QVariant, rtc);
    QFETCH(QString, text);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, kSerial, 1);
    AddState(db, kSerial, 0, 0, rtc);
    const StatusView view = BuildStatusView(db, kSerial);
    QCOMPARE(view.systemDateTimeLabel, text);
    // The text written out in the table pins the wording, and this ties it to LongDateText with
    // the time on a second line. Rows without a clock have no such date and skip it.
    if (!text.isEmpty())
      QCOMPARE(*view.systemDateTimeLabel,
               LongDateText(MakeMoment(2024, 3, 5, 15, 7), DateLayout::TimeBelow));
  }

  // One row per table and engine, with the tables the refresh reads. A table it starts to read
  // later belongs in this list too.
  void databaseErrorsLeaveTheRefresh_data() {
    EngineCases([](Dialect engine, const QString& name) {
      if (engine == TestEngines().first()) QTest::addColumn<QString>("table");
      for (const char* table :
           {"Systems_Info", "Sensors_Info", "Sensors_Current_Condition", "Powermonitoring_Info",
            "Powermonitoring_Current_Condit", "Systems_Current_Condition", "Systems_Faults",
            "Powermonitoring_Events", "Sensors_Events"})
        QTest::newRow(qPrintable(name + u'/' + QLatin1String(table)))
            << int(engine) << QString::fromLatin1(table);
    });
  }
  void databaseErrorsLeaveTheRefresh() {
    QFETCH(QString, table);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    // No fault and no event is written, so the search for something to report cannot stop at a hit
    // before it reaches the last of the message tables.
    AddConnectedSystem(db);
    // Has to succeed while the tables are complete, so that the exception below can come only from
    // the dropped one.
    BuildStatusView(db, kSerial);
    // A table name cannot be bound as a parameter, so it is joined into the text; it comes from
    // the fixed list above.
    db.Execute(u"DROP TABLE "_s + table);
    // The error reaches the caller, which gets no half-filled view that would look like a system
    // without points or faults.
    QVERIFY_THROWS_EXCEPTION(DbError, BuildStatusView(db, kSerial));
  }

  void closedConnectionLeavesTheRefresh_data() { AddEngineRows(); }
  void closedConnectionLeavesTheRefresh() {
    ScratchDatabase scratch(CurrentEngine());
    // A second connection is used so that closing it leaves the scratch database's own connection
    // untouched.
    Database other = scratch.OpenAnother(QStringLiteral("status-closed"));
    AddConnectedSystem(other);
    QCOMPARE(BuildStatusView(other, kSerial).pointRows.size(), size_t(1));
    // Closes the underlying connection while the Database object stays in use, as when a
    // connection is lost between two refreshes. The next build must throw and not return an empty
    // view.
    other.Handle().close();
    QVERIFY_THROWS_EXCEPTION(DbError, BuildStatusView(other, kSerial));
    other.Close();
  }
};

// The view holds colours and texts as plain values, so a core application is enough and no display
// is needed.
QTEST_GUILESS_MAIN(TestStatusRefresh)
#include "tst_status_refresh.moc"
