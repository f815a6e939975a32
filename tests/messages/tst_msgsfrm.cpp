#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "MessagesFixture.h"
#include "app/AccessKeys.h"
#include "app/DatabaseCall.h"
#include "app/Navigator.h"
#include "app/ShellTexts.h"
#include "app/StatusNotes.h"
#include "client/ApplicationState.h"
#include "client/MainWindows.h"
#include "data/DateTexts.h"
#include "data/FileErrors.h"
#include "data/SharedConnection.h"
#include "messages/MessageListBox.h"
#include "messages/Msgsfrm.h"
#include "status/Mainfrm.h"
#include "support/CsvReading.h"
#include "support/MessageLog.h"
#include "support/ModalScript.h"
#include "support/TestDatabases.h"

using namespace fixture;
using namespace Qt::StringLiterals;

namespace {

const QString kNewFrame = u"Νέα Μηνύματα"_s;
const QString kArchiveFrame = u"Αρχείο Μηνυμάτων"_s;

// Two systems: the first with a new message and an archived one, the second with an open fault.
void TwoSystems(const Database& db) {
  AddSystem(db, u"S-1"_s, 1, u"ΑΠΟΘΗΚΗ"_s);
  AddSystem(db, u"S-2"_s, 2, u"ΓΡΑΦΕΙΑ"_s);
  AddPoint(db, u"S-1"_s, 1, 0, u"ΨΥΓΕΙΟ"_s);
  AddPointMessage(db, u"S-1"_s, {.number = 1});
  AddPointMessage(db, u"S-1"_s, {.number = 2, .recipients = 0});
  AddFault(db, u"S-2"_s, kSystemFault, 3);
}

// Plays the operator in the save dialog of the list: saves as `path`, or cancels for an empty one.
ModalScript::Step SaveAs(const QString& path, const QString& offered) {
  return [path, offered](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    QCOMPARE(dialog->nameFilters(), QStringList{u"CSV (*.csv)"_s});
    QVERIFY2(dialog->selectedFiles().value(0).contains(offered),
             qPrintable(dialog->selectedFiles().value(0)));
    if (path.isEmpty()) {
      QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
      return;
    }
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  };
}

// Saves the list shown with Ctrl+S as `path` (cancels for an empty one).
void SaveWithKey(Msgsfrm& w, const QString& path, const QString& offered) {
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  ModalScript script({SaveAs(path, offered)});
  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
  QVERIFY(script.AllPlayed());
  QCOMPARE(script.unexpected, 0);
}

TextAlignment Alignment(const Msgsfrm& w) {
  return w.Text1()->Alignment();
}

// The row count in the window's status bar, empty before any.
QString RowCount(Msgsfrm& w) {
  const QLabel* label = RowCountLabel(&w);
  return label == nullptr ? QString() : label->text();
}

bool ShowsLightRed(const QPushButton* button) {
  return button->styleSheet().contains(u"rgb(255, 128, 128)"_s);
}

// Makes the shared connection fail and mends it again, as a lost server or file would.
class Outage {
 public:
  explicit Outage(const ScratchDatabase& scratch) : scratch_(scratch) {
    if (scratch.GetDialect() == Dialect::Postgres) {
      QString password;
      const ConnectionForm form = PostgresForm(qEnvironmentVariable("SENTARIX_TEST_PG"), &password);
      admin_ = Database::Open(form, password, u"outage"_s);
    } else {
      admin_ = scratch.OpenAnother(u"outage"_s);
    }
  }
  ~Outage() { admin_.Close(); }

  // On PostgreSQL the server drops the connection and refuses new ones; on SQLite a table the
  // lists read goes away.
  void Begin() {
    if (scratch_.GetDialect() == Dialect::Postgres) {
      const QString db = scratch_.Form().databaseName;
      admin_.Execute(u"ALTER DATABASE %1 ALLOW_CONNECTIONS false"_s.arg(db));
      admin_.Execute(
          u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
          u"WHERE datname = ? AND pid <> pg_backend_pid()"_s,
          {db});
    } else {
      admin_.Execute(u"ALTER TABLE Sensors_Events RENAME TO Sensors_Events_gone"_s);
    }
  }
  void End() {
    if (scratch_.GetDialect() == Dialect::Postgres)
      admin_.Execute(
          u"ALTER DATABASE %1 ALLOW_CONNECTIONS true"_s.arg(scratch_.Form().databaseName));
    else
      admin_.Execute(u"ALTER TABLE Sensors_Events_gone RENAME TO Sensors_Events"_s);
  }

 private:
  const ScratchDatabase& scratch_;
  Database admin_;
};

// The shared connection on a scratch database for the length of a test.
struct Connected {
  explicit Connected(const ScratchDatabase& scratch) {
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
  }
  ~Connected() { SharedConnection::Close(); }
};

}  // namespace

class TestMsgsfrm : public QObject {
  Q_OBJECT
  ApplicationState state_;
 private slots:
  void newArchiveNew_data() { AddEngineRows(); }
  void newArchiveNew() {
    ScratchDatabase scratch(CurrentEngine());
    TwoSystems(scratch.Db());
    const Connected connected(scratch);
    MessageLog log;
    Msgsfrm w(state_.serials);
    w.show();
    QCOMPARE(w.windowTitle(), u"SENTARIX Zozodov plus RV / Μηνύματα"_s);
    QCOMPARE(w.Text1()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w.Command4()->text(), u"Νέα μηνύματα"_s);
    QCOMPARE(w.Command5()->text(), u"Αρχείο μηνυμάτων"_s);

    const QString newList = BuildMessageList(scratch.Db(), MessageView::New).text;
    const QString archive = BuildMessageList(scratch.Db(), MessageView::Archive).text;
    QVERIFY(newList.contains(u"ΓΡΑΦΕΙΑ"_s));
    QVERIFY(!archive.contains(u"ΓΡΑΦΕΙΑ"_s));

    // The window opens on the new messages.
    QVERIFY(!w.Command4()->isEnabled());
    QVERIFY(w.Command5()->isEnabled());
    QCOMPARE(w.Frame2()->title(), kNewFrame);
    QCOMPARE(w.Text1()->objectName(), u"Text1"_s);
    QCOMPARE(w.Text1()->accessibleName(), kNewFrame);
    QCOMPARE(w.Text1()->Text(), newList);
    QCOMPARE(w.ListText().text, newList);
    QCOMPARE(Alignment(w), TextAlignment::Left);
    // The first system's new message and the second's fault.
    QCOMPARE(RowCount(w), u"2 εγγραφές"_s);

    QTest::mouseClick(w.Command5(), Qt::LeftButton);
    QCOMPARE(RowCount(w), u"1 εγγραφή"_s);
    QVERIFY(w.Command4()->isEnabled());
    QVERIFY(!w.Command5()->isEnabled());
    QCOMPARE(w.Frame2()->title(), kArchiveFrame);
    QCOMPARE(w.Text1()->accessibleName(), kArchiveFrame);
    QCOMPARE(w.Text1()->Text(), archive);
    QCOMPARE(w.View(), MessageView::Archive);

    // A message that arrived meanwhile is read when the list is asked for again.
    AddPointMessage(scratch.Db(), u"S-2"_s, {.number = 5});
    QTest::mouseClick(w.Command4(), Qt::LeftButton);
    QVERIFY(!w.Command4()->isEnabled());
    QVERIFY(w.Command5()->isEnabled());
    QCOMPARE(w.Frame2()->title(), kNewFrame);
    QCOMPARE(w.Text1()->accessibleName(), kNewFrame);
    const QString newer = BuildMessageList(scratch.Db(), MessageView::New).text;
    QVERIFY(newer != newList);
    QCOMPARE(w.Text1()->Text(), newer);
    QCOMPARE(RowCount(w), u"3 εγγραφές"_s);
    QVERIFY(log.requests.empty());
  }

  void emptyListsCentred_data() { AddEngineRows(); }
  void emptyListsCentred() {
    ScratchDatabase scratch(CurrentEngine());
    AddSystem(scratch.Db(), u"S-1"_s, 1, u"ΑΠΟΘΗΚΗ"_s);
    const Connected connected(scratch);
    Msgsfrm w(state_.serials);
    QCOMPARE(w.Text1()->Text(), u"ΔΕΝ ΥΠΑΡΧΟΥΝ ΝΕΑ ΜΗΝΥΜΑΤΑ"_s);
    QCOMPARE(Alignment(w), TextAlignment::Centre);
    QCOMPARE(RowCount(w), u"0 εγγραφές"_s);
    QTest::mouseClick(w.Command5(), Qt::LeftButton);
    QCOMPARE(w.Text1()->Text(), u"ΤΟ ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ ΕΙΝΑΙ ΚΕΝΟ"_s);
    QCOMPARE(Alignment(w), TextAlignment::Centre);
    // A list again takes the left side.
    AddPointMessage(scratch.Db(), u"S-1"_s, {});
    QTest::mouseClick(w.Command4(), Qt::LeftButton);
    QVERIFY(w.Text1()->Text().startsWith(u"ΠΛΗΡΟΦΟΡΙΕΣ ΣΥΣΤΗΜΑΤΟΣ: ΑΠΟΘΗΚΗ [1] (S-1)"_s));
    QCOMPARE(Alignment(w), TextAlignment::Left);
  }

  // The list covers every system whatever the selector shows, and the selector never reads it
  // again.
  void selectorHasNoEffect_data() { AddEngineRows(); }
  void selectorHasNoEffect() {
    ScratchDatabase scratch(CurrentEngine());
    TwoSystems(scratch.Db());
    const Connected connected(scratch);
    Msgsfrm w(state_.serials);
    w.FillSystemSelector(0, SystemsOffered::Each);
    QCOMPARE(w.SystemSelect()->count(), 2);
    const QString shown = w.Text1()->Text();
    QVERIFY(shown.contains(u"(S-1)"_s) && shown.contains(u"(S-2)"_s));
    AddPointMessage(scratch.Db(), u"S-2"_s, {.number = 5});
    w.SystemSelect()->setCurrentIndex(1);
    w.SystemSelect()->setCurrentIndex(0);
    QCOMPARE(w.Text1()->Text(), shown);
    QVERIFY(!w.Command4()->isEnabled());
    QCOMPARE(w.Frame2()->title(), kNewFrame);
  }

  // Light red while anything is new or a fault is open, grey otherwise; the window's own button
  // stays disabled.
  void messagesButton_data() {
    QTest::addColumn<bool>("pending");
    QTest::newRow("new message") << true;
    QTest::newRow("only archived") << false;
  }
  void messagesButton() {
    QFETCH(bool, pending);
    ScratchDatabase scratch(Dialect::Sqlite);
    AddSystem(scratch.Db(), u"S-1"_s, 1, u"ΑΠΟΘΗΚΗ"_s);
    AddPointMessage(scratch.Db(), u"S-1"_s, {.recipients = pending ? 1 : 0});
    const Connected connected(scratch);
    Msgsfrm w(state_.serials);
    QPushButton* command3 = w.NavigationButton(WindowKind::Messages);
    QVERIFY(!command3->isEnabled());
    QCOMPARE(WithoutAccessKey(command3->text()), u"Mηνύματα"_s);
    QCOMPARE(ShowsLightRed(command3), pending);
    QVERIFY(command3->styleSheet().contains(pending ? u"rgb(255, 128, 128)"_s
                                                    : u"rgb(224, 224, 224)"_s));
  }

  // F5 reads the shown list again; Ctrl+P opens the printer dialog of the report.
  void keys_data() { AddEngineRows(); }
  void keys() {
    ScratchDatabase scratch(CurrentEngine());
    TwoSystems(scratch.Db());
    const Connected connected(scratch);
    MessageLog log;
    Msgsfrm w(state_.serials);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.Command5(), Qt::LeftButton);
    const QString shown = w.Text1()->Text();
    AddPointMessage(scratch.Db(), u"S-1"_s, {.number = 7, .recipients = 0});

    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(w.View(), MessageView::Archive);
    QVERIFY(w.Text1()->Text() != shown);
    QCOMPARE(w.Text1()->Text(), BuildMessageList(scratch.Db(), MessageView::Archive).text);

    bool printDialog = false;
    ModalScript script({[&](QWidget* dialog) {
      printDialog = qobject_cast<QPrintDialog*>(dialog) != nullptr;
      qobject_cast<QDialog*>(dialog)->reject();
    }});
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(script.AllPlayed());
    QVERIFY(printDialog);
    QCOMPARE(script.unexpected, 0);
    QVERIFY(log.requests.empty());
  }

  // A coloured button shows when it has the keyboard's focus.
  void focusShowsOnColouredButtons() {
    ScratchDatabase scratch(Dialect::Sqlite);
    TwoSystems(scratch.Db());
    const Connected connected(scratch);
    Msgsfrm w(state_.serials);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QPushButton* button = w.Command5();
    w.Text1()->setFocus(Qt::TabFocusReason);
    QVERIFY(!button->hasFocus());
    const QImage unfocused = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());
    const QImage focused = button->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());
    QVERIFY(focused != unfocused);
  }

  // The list saved as CSV, one line per message, fault and notice, read back by Python: the system
  // and the heading of each, the texts with ';', quotes and line breaks whole, and a point's number
  // and unit apart (none for a digital point or a missing value).
  void savedList_data() { AddEngineRows(); }
  void savedList() {
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(kept); });
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, u"S-1"_s, 1, u"ΑΠΟΘΗΚΗ; \"ΒΟΡΡΑΣ\""_s);
    AddSystem(db, u"S-2"_s, 2, u"ΓΡΑΦΕΙΑ"_s);
    AddPoint(db, u"S-1"_s, 1, 0, u"ΨΥΓΕΙΟ"_s);
    AddPoint(db, u"S-1"_s, 3, 2, QVariant());
    AddPointMessage(db, u"S-1"_s, {.number = 1});
    AddPointMessage(db, u"S-1"_s,
                    {.number = 2, .value = QVariant(), .moment = QVariant(), .before = 90});
    AddPointMessage(db, u"S-1"_s, {.point = 3, .number = 3, .eventType = 0, .value = 1.0});
    AddPowerMessage(db, u"S-1"_s, {.number = 1, .condition = 34});
    AddFault(db, u"S-2"_s, kSensorFault, 4);
    AddFault(db, u"S-2"_s, kSystemFault, 0);
    const Connected connected(scratch);
    Msgsfrm w(state_.serials);
    w.show();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Νέα Μηνύματα.csv"_s);
    MessageLog log;
    SaveWithKey(w, path, u"Νέα Μηνύματα"_s);
    QCOMPARE(log.requests.size(), size_t(0));
    QCOMPARE(w.statusBar()->currentMessage(), ShellTexts::kFileWrittenNote.arg(path));

    const QString s1 = u"ΑΠΟΘΗΚΗ; \"ΒΟΡΡΑΣ\" [1] (S-1)"_s;
    const QString s2 = u"ΓΡΑΦΕΙΑ [2] (S-2)"_s;
    const QString point1 = u"ΜΗΝΥΜΑΤΑ ΤΗΣ ΖΩΝΗΣ [1] ΨΥΓΕΙΟ"_s;
    const QString faults = u"ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΗ ΚΑΤΑΣΤΑΣΗ ΤΟΥ ΣΥΣΤΗΜΑΤΟΣ"_s;
    const QString moment = LongDateText(MakeMoment(2024, 3, 5, 15, 7), DateLayout::OneLine);
    const QList<QStringList> expected = {
        {u"ΣΥΣΤΗΜΑ"_s, u"ΠΡΟΕΛΕΥΣΗ"_s, u"ΧΡΟΝΟΣ"_s, u"ΜΗΝΥΜΑ"_s, u"ΤΙΜΗ"_s, u"ΜΟΝΑΔΑ"_s},
        {s1, point1, moment, u"ΕΚΤΟΣ ΟΡΙΩΝ: 23,5 °C"_s, u"23,5"_s, u"°C"_s},
        {s1, point1, ElapsedText(90), u"ΕΚΤΟΣ ΟΡΙΩΝ:  °C"_s, QString(), u"°C"_s},
        {s1, u"ΜΗΝΥΜΑΤΑ ΤΗΣ ΖΩΝΗΣ [3] Ανώνυμη ζώνη"_s, moment, u"ΕΝΤΟΣ ΟΡΙΩΝ:  ΚΛΕΙΣΤΗ"_s,
         QString(), QString()},
        {s1, u"ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΟ ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ"_s, moment,
         u"ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:ΚΑΝΟΝΙΚΗ \r\n[1] Ανώνυμη ζώνη:ΔΙΑΚΟΠΗ \r\n[2] Ανώνυμη ζώνη:ΚΑΝΟΝΙΚΗ "_s,
         QString(), QString()},
        {s2, faults, QString(), u"ΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ 4"_s, QString(), QString()},
        {s2, faults, QString(), u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 10"_s, QString(), QString()},
        {s2, faults, QString(), u"* ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE *"_s, QString(), QString()},
    };
    QCOMPARE(csv_reading::ReadWithPython(path), expected);
    // Every text of the file is one the list shows.
    for (qsizetype r = 1; r < expected.size(); ++r)
      for (qsizetype c = 0; c < 4; ++c) QVERIFY(w.Text1()->Text().contains(expected[r][c]));
  }

  // A cancel writes nothing; a file that cannot be written is told with its reason, and no note.
  void saveCancelledOrFailing_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("cancelled") << QString();
    QTest::newRow("missing folder") << u"gone/Αρχείο Μηνυμάτων.csv"_s;
  }
  void saveCancelledOrFailing() {
    QFETCH(QString, target);
    ScratchDatabase scratch(Dialect::Sqlite);
    TwoSystems(scratch.Db());
    const Connected connected(scratch);
    Msgsfrm w(state_.serials);
    w.show();
    w.ShowMessageArchive();
    QTemporaryDir dir;
    const QString path = target.isEmpty() ? QString() : dir.filePath(target);
    MessageLog log;
    SaveWithKey(w, path, u"Αρχείο Μηνυμάτων"_s);
    QCOMPARE(w.statusBar()->currentMessage(), QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    if (target.isEmpty()) {
      QCOMPARE(log.requests.size(), size_t(0));
      return;
    }
    QCOMPARE(log.requests.size(), size_t(1));
    QCOMPARE(log.requests[0].icon, QMessageBox::Critical);
    QVERIFY(log.requests[0].text.contains(path));
    QVERIFY(log.requests[0].text.contains(FileErrorText(ENOENT)));
  }

  // The file's and the report's entries stand before the exit and are always offered.
  void menu() {
    ScratchDatabase scratch(Dialect::Sqlite);
    const Connected connected(scratch);
    Msgsfrm w(state_.serials);
    QMenu* management = w.menuBar()->findChild<QMenu*>();
    QVERIFY(management);
    QCOMPARE(WithoutAccessKey(management->title()), u"Διαχείριση"_s);
    const QList<QAction*> actions = management->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0], w.Savemsgs());
    QCOMPARE(WithoutAccessKey(actions[0]->text()), u"Αποθήκευση μηνυμάτων"_s);
    QCOMPARE(actions[0]->shortcut(), QKeySequence(QKeySequence::Save));
    QVERIFY(actions[0]->isEnabled());
    QCOMPARE(actions[1], w.Printmsgs());
    QCOMPARE(WithoutAccessKey(actions[1]->text()), u"Εκτύπωση μηνυμάτων"_s);
    QVERIFY(actions[1]->isEnabled());
    QCOMPARE(actions[2]->objectName(), u"Terminateprg"_s);
  }

  // A lost database: one line in place of the list, no box, both buttons usable; the next try
  // after the database is back shows the list.
  void lostDatabase_data() { AddEngineRows(); }
  void lostDatabase() {
    ScratchDatabase scratch(CurrentEngine());
    TwoSystems(scratch.Db());
    const Connected connected(scratch);
    MessageLog log;
    Msgsfrm w(state_.serials);
    w.show();
    Outage outage(scratch);
    outage.Begin();
    QTest::mouseClick(w.Command5(), Qt::LeftButton);
    const QString shown = w.Text1()->Text();
    QVERIFY(shown.startsWith(u"Ο κατάλογος των μηνυμάτων δεν μπόρεσε να διαβαστεί"_s));
    QVERIFY(!shown.contains(u'\n'));
    QVERIFY(!shown.contains(u"ΠΛΗΡΟΦΟΡΙΕΣ"_s));
    QVERIFY(w.ListText().text.isEmpty());
    QCOMPARE(RowCount(w), u"0 εγγραφές"_s);
    QVERIFY(w.Command4()->isEnabled());
    QVERIFY(w.Command5()->isEnabled());
    QCOMPARE(Alignment(w), TextAlignment::Left);
    // Still gone: the other list fails the same way.
    QTest::mouseClick(w.Command4(), Qt::LeftButton);
    QVERIFY(w.Text1()->Text().startsWith(u"Ο κατάλογος των μηνυμάτων"_s));
    QVERIFY(w.Command4()->isEnabled() && w.Command5()->isEnabled());

    outage.End();
    QTest::mouseClick(w.Command5(), Qt::LeftButton);
    QCOMPARE(w.Frame2()->title(), kArchiveFrame);
    QVERIFY(!w.Command5()->isEnabled());
    QVERIFY(w.Command4()->isEnabled());
    QCOMPARE(w.Text1()->Text(), RunOnDatabase([](const Database& db) {
                                  return BuildMessageList(db, MessageView::Archive);
                                }).text);
    QVERIFY(log.requests.empty());
  }

  // A database lost before the window opens: the window still opens, with the line.
  void lostBeforeLoad() {
    ScratchDatabase scratch(Dialect::Sqlite);
    TwoSystems(scratch.Db());
    const Connected connected(scratch);
    scratch.Db().Execute(u"ALTER TABLE Systems_Info RENAME TO Systems_Info_gone"_s);
    MessageLog log;
    Msgsfrm w(state_.serials);
    QVERIFY(w.Text1()->Text().startsWith(u"Ο κατάλογος των μηνυμάτων"_s));
    QVERIFY(w.Command4()->isEnabled() && w.Command5()->isEnabled());
    QVERIFY(log.requests.empty());
  }

  // The messages button of the main window leads here, keeping the selected system.
  void reachedFromMainWindow() {
    ScratchDatabase scratch(Dialect::Sqlite);
    TwoSystems(scratch.Db());
    const Connected connected(scratch);
    MessageLog log;
    std::unique_ptr<Mainfrm> main(CreateMainWindows(state_));
    main->FillSystemSelector(1, SystemsOffered::Each);
    main->show();
    QTest::mouseClick(main->NavigationButton(WindowKind::Messages), Qt::LeftButton);
    Msgsfrm* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<Msgsfrm*>(top)) w = m;
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(main->isHidden());
    QCOMPARE(w->SystemSelect()->currentIndex(), 1);
    QCOMPARE(w->Text1()->Text(), BuildMessageList(scratch.Db(), MessageView::New).text);
    w->CloseByProgram();
    QVERIFY(log.requests.empty());
  }
};

QTEST_MAIN(TestMsgsfrm)
#include "tst_msgsfrm.moc"
