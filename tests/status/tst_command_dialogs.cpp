#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include "app/DatabaseCall.h"
#include "app/Navigator.h"
#include "app/Passwordfrm.h"
#include "app/Selectionfrm.h"
#include "app/SystemList.h"
#include "app/Waitfrm.h"
#include "data/SharedConnection.h"
#include "events/Eventsfrm.h"
#include "status/CommandDialogs.h"
#include "status/CommandTexts.h"
#include "status/Mainfrm.h"
#include "status/RequestFixture.h"
#include "support/MessageLog.h"
#include "support/ModalScript.h"
#include "support/TestDatabases.h"

using namespace fixture;
namespace T = CommandTexts;

namespace {

const QString kSerial = QStringLiteral("S-1");
// Passed as the text to Code or Delay, it makes the step cancel the dialog instead of typing. It
// is compared as a whole, so it cannot be confused with an empty entry.
const QString kCancel = QStringLiteral("<Cancel>");

// The please-wait window is made inside the command, so the tests have no pointer to it and search
// the top-level windows. A hidden one does not count.
bool WaitfrmShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<Waitfrm*>(w) && w->isVisible()) return true;
  return false;
}

// What a dialog of the command showed, and whether the main window took input meanwhile.
struct Seen {
  QString title;
  QString prompt;
  QStringList entries;   // text=data
  QStringList entries2;  // of Selcombo2, when visible
  // What the dialog held before the step touched it. For a selection dialog these are the indexes
  // of both lists, such as "0/-1" when the second has no current entry.
  QString initialText;
  bool mainEnabled = true;
};

// Joins label and data, as in "ΑΥΤΟΜΑΤΗ=2", so that one comparison covers both what the operator
// reads and the value behind it.
QStringList EntriesOf(const QComboBox* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i)
    out << list->itemText(i) + u'=' + list->itemData(i).toString();
  return out;
}

// The window, its database and the stand-in, with the steps the operator takes.
class Session {
 public:
  explicit Session(int online = 1, const QString& model = QStringLiteral("SENTARIX-1C"),
                   const QString& softver = QStringLiteral("1.22")) {
    // The system goes in before the window is built and its selector filled, so that S-1 can be
    // offered and selected there.
    AddSystem(scratch.Db(), kSerial, online, model, softver);
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
    main = new Mainfrm(serials);
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    standIn = std::make_unique<StandIn>(scratch.OpenAnother(QStringLiteral("server")));
    clock.onPause = [this] {
      // One pause with the main window enabled turns this false for good. Without any pause it
      // stays true, so a test should also check something that proves the wait took place.
      disabledWhileWaiting = disabledWhileWaiting && !main->isEnabled();
      waitShownWhileWaiting = waitShownWhileWaiting && WaitfrmShown();
      // Kept from the first pause that finds a request row and not overwritten later. A test that
      // runs two commands must clear posted in between.
      if (posted.isEmpty() && !RequestRows(scratch.Db()).empty())
        posted = RequestRows(scratch.Db()).front().attributes;
      if (onPause) onPause();
      standIn->Poll(clock.now);
    };
    // The windows are noted while the message is up, because the command has restored them by the
    // time it returns.
    log.rule = [this](const MessageRequest&) {
      atMessage.push_back({main->isEnabled(), WaitfrmShown()});
      return MessageAnswer::Ok;
    };
  }
  ~Session() {
    delete main;
    SharedConnection::Close();
  }

  // The step keeps a pointer to this Session, so the Session must be declared before the
  // ModalScript that plays it. A failed QVERIFY inside leaves only the step and not the test.
  ModalScript::Step Code(const QString& code) {
    return [this, code](QWidget* w) {
      auto* dialog = qobject_cast<Passwordfrm*>(w);
      QVERIFY(dialog);
      seen.push_back({dialog->windowTitle(),
                      dialog->Label1->text(),
                      {},
                      {},
                      dialog->txtPassword->text(),
                      main->isEnabled()});
      if (code == kCancel) return dialog->cmdCancel->click();
      dialog->txtPassword->setText(code);
      dialog->cmdOK->click();
    };
  }
  // The indexes are positions in the lists and not the data behind them: Choose(1, 1) on points 3,
  // 7 and 12 picks point 7. A negative index presses Cancel.
  ModalScript::Step Choose(int index, int index2 = 0) {
    return [this, index, index2](QWidget* w) {
      auto* dialog = qobject_cast<Selectionfrm*>(w);
      QVERIFY(dialog);
      // The second list is recorded only when visible, so an empty entries2 tells that the
      // operator was offered a single choice.
      seen.push_back(
          {dialog->windowTitle(), dialog->Label1()->text(), EntriesOf(dialog->Selcombo()),
           dialog->Selcombo2()->isVisible() ? EntriesOf(dialog->Selcombo2()) : QStringList(),
           QString::number(dialog->Selcombo()->currentIndex()) + u'/' +
               QString::number(dialog->Selcombo2()->currentIndex()),
           main->isEnabled()});
      if (index < 0) return dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
      dialog->Selcombo()->setCurrentIndex(index);
      dialog->Selcombo2()->setCurrentIndex(index2);
      dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    };
  }
  // A QInputDialog has no named buttons to look up as the other dialogs do, so the step calls
  // accept() or reject() directly.
  ModalScript::Step Delay(const QString& text) {
    return [this, text](QWidget* w) {
      auto* box = qobject_cast<QInputDialog*>(w);
      QVERIFY(box);
      seen.push_back(
          {box->windowTitle(), box->labelText(), {}, {}, box->textValue(), main->isEnabled()});
      if (text == kCancel) return box->reject();
      box->setTextValue(text);
      box->accept();
    };
  }

  // The command's messages, each as "text" after its title was checked.
  QStringList Messages(const QString& title) const {
    // A wrong title or set of buttons becomes an extra entry, which makes the caller's comparison
    // fail and print the reason. QVERIFY cannot be used here, since the method returns a value.
    QStringList out;
    for (const MessageRequest& r : log.requests) {
      if (r.title != title) out << QStringLiteral("wrong title: ") + r.title;
      if (r.buttons != MessageButtons::Ok) out << QStringLiteral("not a single OK");
      out << r.text;
    }
    return out;
  }
  // Read from the database and not from the button, so that a test can check the stored state and
  // the caption separately.
  int Relay() const {
    return Column(scratch.Db(),
                  QStringLiteral("SELECT SyCC_RelayBcondition FROM "
                                 "Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?"),
                  kSerial);
  }

  ScratchDatabase scratch{Dialect::Sqlite};
  SystemSerials serials;
  Mainfrm* main = nullptr;
  std::unique_ptr<StandIn> standIn;
  SteppedClock clock;
  std::function<void()> onPause;
  MessageLog log;
  std::vector<Seen> seen;
  struct State {
    bool mainEnabled;
    bool waitShown;
  };
  // One entry for each message answered, in the order they came up.
  std::vector<State> atMessage;
  QString posted;  // the attributes of the request row, as the stand-in found it
  bool disabledWhileWaiting = true;
  bool waitShownWhileWaiting = true;
};

// Every way out leaves the main window taking input and no please-wait window behind.
#define VERIFY_RESTORED(s)          \
  do {                              \
    QVERIFY((s).main->isEnabled()); \
    QVERIFY(!WaitfrmShown());       \
  } while (false)

}  // namespace

// Each test builds a Session of its own and lists the dialogs it expects, in order, in a
// ModalScript. AllPlayed() tells that the listed steps were used, and unexpected == 0 that no
// further dialog appeared.
class TestCommandDialogs : public QObject {
  Q_OBJECT
 private slots:
  // The three buttons open their commands: the code dialog under each command's title.
  void buttonsStartTheirCommands() {
    Session s;
    AddPoint(s.scratch.Db(), kSerial, 1);
    ModalScript script({s.Code(kCancel), s.Code(kCancel), s.Code(kCancel)});
    s.main->Command4()->click();
    s.main->Command5()->click();
    s.main->Command7()->click();
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(s.seen.size(), size_t(3));
    QCOMPARE(s.seen[0].title, T::kNotificationTitle.toString());
    QCOMPARE(s.seen[0].prompt, T::kSecurityCodePrompt.toString());
    QCOMPARE(s.seen[1].title, T::kRelayTitle.toString());
    QCOMPARE(s.seen[1].prompt, T::kSecurityCodePrompt.toString());
    QCOMPARE(s.seen[2].title, T::kBypassTitle.toString());
    for (const Seen& seen : s.seen) {
      // The code is asked while the main window is still enabled; the dialogs that follow it find
      // the window disabled.
      QVERIFY(seen.mainEnabled);
      QVERIFY(seen.initialText.isEmpty());
    }
    QVERIFY(s.log.requests.empty());
    QVERIFY(RequestRows(s.scratch.Db()).empty());
    VERIFY_RESTORED(s);
  }

  // Through the button, with the workstation's clock and the main window's Pause: window events
  // go on during the wait, so the stand-in, on a timer of the test, answers in the meantime.
  void buttonRequestWaitsWithThePause() {
    // The command is started by its button and so runs on real time. The Session's stepped clock
    // takes no part, and posted and the two waiting flags are not updated here.
    Session s;
    s.standIn->config.replyDelayMs = 0;
    // While the request row exists its client can only be in a pause: a status refresh made due
    // then must run there.
    int refreshesWhileWaiting = 0;
    // A tick counts only when the main window is disabled and the please-wait window is up, that
    // is, during the wait.
    connect(s.main->UpdateTimer(), &QTimer::timeout, [&] {
      if (!s.main->isEnabled() && WaitfrmShown()) ++refreshesWhileWaiting;
    });
    bool refreshMadeDue = false;
    QTimer server;
    connect(&server, &QTimer::timeout, [&] {
      // Done once, at the first poll that finds the request row, and before Poll can answer it.
      if (!refreshMadeDue && !RequestRows(s.scratch.Db()).empty()) {
        refreshMadeDue = true;
        s.main->UpdateTimer()->start(0);
      }
      s.standIn->Poll(CurrentMoment());
    });
    server.start(50);
    ModalScript script({s.Code(u"1234"_qs)});
    QElapsedTimer elapsed;
    elapsed.start();
    s.main->Command5()->click();
    QVERIFY(script.AllPlayed());
    QVERIFY(elapsed.elapsed() >= 500);
    // With an interval of 0 the timer would fire again and again unless its handler set the usual
    // interval back. One tick and the 10000 ms checked next show that it did.
    QCOMPARE(refreshesWhileWaiting, 1);
    QCOMPARE(s.main->UpdateTimer()->interval(), 10000);
    QVERIFY(s.log.requests.empty());
    QCOMPARE(s.Relay(), 1);
    QCOMPARE(s.main->Command5()->text(), u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_qs);
    QVERIFY(RequestRows(s.scratch.Db()).empty());
    VERIFY_RESTORED(s);
  }

  // A refresh made due while another operation's database call waits comes after that call, not
  // in the middle of it; the interval then counts from the end of that refresh.
  void refreshDueDuringACallWaitsForIt() {
    Session s;
    // The regular tick is stopped and the label emptied, so that text in Label6 later can only
    // mean that a refresh has run.
    s.main->UpdateTimer()->stop();
    s.main->Label6()->clear();
    // The database call blocks on this semaphore until the tick has been handled, which requires
    // that window events go on while RunOnDatabase waits.
    QSemaphore tickSeen;
    // Connected after the window's own handler: the call ends once the tick was handled.
    connect(s.main->UpdateTimer(), &QTimer::timeout, [&] { tickSeen.release(); });
    s.main->UpdateTimer()->start(0);
    const int answer = RunOnDatabase([&](const Database& db) {
      // Bounded only so that a refresh run inside this call fails the test instead of hanging.
      tickSeen.tryAcquire(1, 10000);
      // Any fixed value would do; it shows that the call's own result comes back although a tick
      // arrived meanwhile.
      return *db.SelectRows(QStringLiteral("SELECT 7")).Int(0, 0);
    });
    QCOMPARE(answer, 7);
    QVERIFY2(s.main->Label6()->text().isEmpty(), "the refresh ran inside the call");
    // The tick is used up and the refresh still outstanding, so the timer stands still until that
    // refresh ends.
    QVERIFY(!s.main->UpdateTimer()->isActive());
    // QTRY_VERIFY runs the event loop while it waits, which gives the postponed refresh its
    // chance.
    QTRY_VERIFY(!s.main->Label6()->text().isEmpty());
    QVERIFY(s.main->UpdateTimer()->isActive());
    QCOMPARE(s.main->UpdateTimer()->interval(), 10000);
  }

  // While the request waits, the window manager's close, the exit entry, the parameters entry and
  // the navigation are all ignored, without a question; Escape and a close leave Waitfrm up.
  void nothingEndsTheWait() {
    Session s;
    // The attempts are made inside the pause hook, where a failed check would not end the test.
    // Their results are kept in these flags and checked once the command is over.
    bool tried = false;
    bool mainStayed = false;
    bool waitStayed = false;
    int parametersAsked = 0;
    connect(s.main, &Mainfrm::ParametersRequested, [&] { ++parametersAsked; });
    Navigator::SetMainWindow(s.main);
    // A window is registered for Events so that the navigation has something to open; otherwise
    // the absence of a new window would prove nothing.
    Navigator::RegisterWindow(WindowKind::Events, [&s] { return new Eventsfrm(s.serials); });
    s.onPause = [&] {
      // The first pause is already counted when the hook runs, so this lets the attempts happen
      // once, at the start of the wait.
      if (s.clock.pauses != 1) return;
      tried = true;
      // close() returns false when the window refuses it, which is the answer expected here.
      const bool closed = s.main->close();
      s.main->findChild<QAction*>(QStringLiteral("Terminateprg"))->trigger();
      s.main->findChild<QAction*>(QStringLiteral("ChangeAppSettings"))->trigger();
      s.main->NavigationButton(WindowKind::Events)->click();
      Navigator::NavigateTo(s.main, WindowKind::Records);
      mainStayed = !closed && s.main->isVisible();
      Waitfrm* wait = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<Waitfrm*>(w); candidate && candidate->isVisible())
          wait = candidate;
      QVERIFY(wait);
      // The key and the close call are tried separately, since a window may refuse one and still
      // obey the other.
      QTest::keyClick(wait, Qt::Key_Escape);
      const bool waitClosed = wait->close();
      waitStayed = !waitClosed && wait->isVisible();
    };
    ModalScript script({s.Code(u"1234"_qs)});
    SwitchRelay(*s.main, s.clock.Clock());
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QVERIFY(tried);
    QVERIFY(mainStayed);
    QVERIFY(waitStayed);
    QCOMPARE(parametersAsked, 0);
    // No exit question, and the request ran to its reply.
    QVERIFY(s.log.requests.empty());
    QVERIFY(!Navigator::Ending());
    QVERIFY(SharedConnection::IsOpen());
    QCOMPARE(s.Relay(), 1);
    QVERIFY(RequestRows(s.scratch.Db()).empty());
    // A window opened by one of the navigation attempts would be a second main window and fail
    // here.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* other = qobject_cast<MainWindowBase*>(w)) QCOMPARE(other, s.main);
    VERIFY_RESTORED(s);
  }

  // An empty told means that the command ends without a message, as after Cancel or an empty code.
  void codeRejected_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("told");
    QTest::newRow("Cancel") << kCancel << QString();
    QTest::newRow("empty") << QString() << QString();
    // Four characters, the length of the accepted "1234", so only the letter can be the cause of
    // the refusal.
    QTest::newRow("a letter") << u"12a4"_qs << T::kCodeNotDigits.toString();
    QTest::newRow("a space") << u"12 34"_qs << T::kCodeNotDigits.toString();
    // Breaks both rules at once and so settles their order: the check for digits comes before the
    // check of the length.
    QTest::newRow("letters, too short") << u"ab"_qs << T::kCodeNotDigits.toString();
    QTest::newRow("3 digits") << u"123"_qs << T::kCodeWrongLength.toString();
    QTest::newRow("9 digits") << u"123456789"_qs << T::kCodeWrongLength.toString();
  }
  void codeRejected() {
    QFETCH(QString, code);
    QFETCH(QString, told);
    Session s;
    ModalScript script({s.Code(code)});
    SwitchRelay(*s.main, s.clock.Clock());
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(s.Messages(T::kRelayTitle.toString()),
             told.isEmpty() ? QStringList() : QStringList{told});
    if (!told.isEmpty()) QCOMPARE(s.log.requests[0].icon, QMessageBox::Warning);
    // No pause and no request row: the code is refused before anything is posted.
    QCOMPARE(s.clock.pauses, 0);
    QVERIFY(RequestRows(s.scratch.Db()).empty());
    VERIFY_RESTORED(s);
  }

  // The relay asks for the opposite of its caption; the reply is followed at once by the new
  // state on the button.
  void relaySwitchedShowsTheNewState() {
    Session s;
    QCOMPARE(s.main->Command5()->text(), u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_qs);
    {
      // The inner block ends the first script before the second is made further down.
      ModalScript script({s.Code(u"1234"_qs)});
      SwitchRelay(*s.main, s.clock.Clock());
      QVERIFY(script.AllPlayed());
    }
    // The code and the wanted state, parted by a semicolon. The relay was off, so 1 is asked for;
    // the second run finds it on and asks for 0.
    QCOMPARE(s.posted, u"1234;1"_qs);
    QVERIFY(s.disabledWhileWaiting);
    QVERIFY(s.waitShownWhileWaiting);
    QVERIFY(s.log.requests.empty());
    QCOMPARE(s.Relay(), 1);
    QCOMPARE(s.main->Command5()->text(), u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_qs);
    VERIFY_RESTORED(s);

    // Without this the Session would keep the attributes of the first request.
    s.posted.clear();
    ModalScript script({s.Code(u"1234"_qs)});
    SwitchRelay(*s.main, s.clock.Clock());
    QCOMPARE(s.posted, u"1234;0"_qs);
    QCOMPARE(s.main->Command5()->text(), u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΟΣ"_qs);
    QVERIFY(RequestRows(s.scratch.Db()).empty());
  }

  // A reply message, a time-out and a database failure are told while the please-wait window is
  // still up; then the window is back.
  void endingsOfTheRequest_data() {
    // The column rowsLeft is the number of request rows after the command: 0 after a reply or a
    // time-out, but 1 when the connection is lost, because the command can then no longer remove
    // its row.
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("neverAnswer");
    QTest::addColumn<bool>("loseConnection");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("rowsLeft");
    QTest::newRow("wrong code") << u"4321"_qs << false << false << T::kWrongCodeReply.toString()
                                << 0;
    QTest::newRow("time-out") << u"1234"_qs << true << false
                              << T::kTimeOutFirstLine.toString() + u"\r\n"_qs +
                                     T::kTimeOutSecondLine.toString()
                              << 0;
    QTest::newRow("connection lost")
        << u"1234"_qs << false << true
        << T::kOutcomeUnknown.toString() + u"\r\n"_qs + T::kRequestMayStillRun.toString() << 1;
  }
  void endingsOfTheRequest() {
    QFETCH(QString, code);
    QFETCH(bool, neverAnswer);
    QFETCH(bool, loseConnection);
    QFETCH(QString, told);
    QFETCH(int, rowsLeft);
    Session s;
    s.standIn->config.neverAnswer = neverAnswer;
    if (loseConnection)
      s.onPause = [&s] {
        // At the first pause the request is already posted, so the command loses its connection
        // without knowing whether the request will be carried out.
        if (s.clock.pauses == 1) SharedConnection::Close();
      };
    ModalScript script({s.Code(code)});
    SwitchRelay(*s.main, s.clock.Clock());
    QVERIFY(script.AllPlayed());
    QCOMPARE(s.log.requests.size(), size_t(1));
    QCOMPARE(s.log.requests[0].title, T::kRelayTitle.toString());
    QCOMPARE(s.log.requests[0].icon, QMessageBox::Critical);
    if (loseConnection) {
      // Only the start is compared, as the error number after it depends on the database layer.
      QVERIFY(s.log.requests[0].text.startsWith(told + u"\r\nError number: "_qs));
      // The operator's code is part of the posted attributes and must not turn up in an error
      // message.
      QVERIFY(!s.log.requests[0].text.contains(code));
      // The refresh at the end finds no database and says so in the window.
      QVERIFY(s.main->ErrorLine()->isVisibleTo(s.main));
    } else {
      QCOMPARE(s.log.requests[0].text, told);
    }
    QCOMPARE(s.atMessage.size(), size_t(1));
    // Taken while the message was up: the window is still disabled then, and VERIFY_RESTORED
    // checks that it comes back afterwards.
    QVERIFY(!s.atMessage[0].mainEnabled);
    QVERIFY(s.atMessage[0].waitShown);
    QVERIFY(s.disabledWhileWaiting);
    // Counted over the scratch database's own connection, which still works after the shared one
    // was closed.
    QCOMPARE(int(RequestRows(s.scratch.Db()).size()), rowsLeft);
    QCOMPARE(s.Relay(), 0);
    VERIFY_RESTORED(s);
  }

  // The older controller: the entry-code prompt, two modes, the delay sent as typed.
  void notificationOnAnOlderController() {
    Session s(1, u"SENTARIX-1A"_qs, u"1.14"_qs);
    ModalScript script({s.Code(u"1234"_qs), s.Choose(1), s.Delay(u"024"_qs)});
    ChangeNotificationMode(*s.main, s.clock.Clock());
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(s.seen.size(), size_t(3));
    QCOMPARE(s.seen[0].prompt, T::kEntryCodePrompt.toString());
    QCOMPARE(s.seen[1].title, T::kModeChoiceCaption.toString());
    QCOMPARE(s.seen[1].prompt, T::kModeChoicePrompt.toString());
    QCOMPARE(s.seen[1].entries, (QStringList{u"ΑΠΕΝΕΡΓΟΠΟΙΗΜΕΝΗ=0"_qs, u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ=1"_qs}));
    QCOMPARE(s.seen[1].entries2, QStringList());
    // The first list starts at its first entry and the second has no current entry, as this dialog
    // offers only the modes.
    QCOMPARE(s.seen[1].initialText, u"0/-1"_qs);
    QVERIFY(!s.seen[1].mainEnabled);
    QCOMPARE(s.seen[2].title, T::kNotificationTitle.toString());
    QCOMPARE(s.seen[2].prompt, T::kDelayPrompt.toString());
    QCOMPARE(s.seen[2].initialText, u"1"_qs);
    QVERIFY(!s.seen[2].mainEnabled);
    // Code, mode and delay. The delay keeps its leading zero, so the typed text is sent and not
    // the number 24.
    QCOMPARE(s.posted, u"1234;1;024"_qs);
    QVERIFY(s.log.requests.empty());
    QCOMPARE(s.main->Command4()->text(), u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΗ"_qs);
    VERIFY_RESTORED(s);
  }

  // The same model from firmware 1.15: the security code, three modes, no delay.
  void notificationOnAnAutomaticController() {
    Session s(1, u"SENTARIX-1A"_qs, u"1.15"_qs);
    ModalScript script({s.Code(u"1234"_qs), s.Choose(2)});
    ChangeNotificationMode(*s.main, s.clock.Clock());
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(s.seen[0].prompt, T::kSecurityCodePrompt.toString());
    QCOMPARE(s.seen[1].entries.size(), 3);
    QCOMPARE(s.seen[1].entries[2], u"ΑΥΤΟΜΑΤΗ=2"_qs);
    // Two fields instead of three: this controller gets no delay, not even an empty one.
    QCOMPARE(s.posted, u"1234;2"_qs);
    QCOMPARE(s.main->Command4()->text(), u"ΑΥΤΟΜΑΤΗ"_qs);
    VERIFY_RESTORED(s);
  }

  // Switching an older controller off asks no delay and sends 0.
  void olderControllerSwitchedOff() {
    Session s(1, u"SENTARIX-1B"_qs, u"1.14"_qs);
    // No Delay step is listed, so a delay dialog would count as unexpected.
    ModalScript script({s.Code(u"1234"_qs), s.Choose(0)});
    ChangeNotificationMode(*s.main, s.clock.Clock());
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(s.posted, u"1234;0;0"_qs);
    VERIFY_RESTORED(s);
  }

  void modeDialogCancelled() {
    Session s;
    ModalScript script({s.Code(u"1234"_qs), s.Choose(-1)});
    ChangeNotificationMode(*s.main, s.clock.Clock());
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    // The main window is already disabled when the mode is chosen, so cancelling there has to
    // enable it again.
    QVERIFY(!s.seen[1].mainEnabled);
    QVERIFY(s.log.requests.empty());
    QVERIFY(RequestRows(s.scratch.Db()).empty());
    VERIFY_RESTORED(s);
  }

  void delayRejected_data() {
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("told");
    const QString range = T::kDelayOutOfRange.toString(), wrong = T::kDelayNotDigits.toString();
    // Cancel gives the same message as an empty entry, unlike the code dialog, where both end in
    // silence.
    QTest::newRow("Cancel") << kCancel << range;
    QTest::newRow("empty") << QString() << range;
    // The first value above the range: "024" is accepted in the test of the older controller.
    QTest::newRow("25") << u"25"_qs << range;
    // Too large even for a 64-bit integer. It consists of digits, so a failed conversion must
    // still be told as out of range.
    QTest::newRow("20 digits") << u"99999999999999999999"_qs << range;
    // The minus sign is no digit, so this gets the message about digits although the number is out
    // of range as well.
    QTest::newRow("-1") << u"-1"_qs << wrong;
    QTest::newRow("leading space") << u" 5"_qs << wrong;
  }
  void delayRejected() {
    QFETCH(QString, delay);
    QFETCH(QString, told);
    Session s(1, u"SENTARIX-1A"_qs, u"1.14"_qs);
    ModalScript script({s.Code(u"1234"_qs), s.Choose(1), s.Delay(delay)});
    ChangeNotificationMode(*s.main, s.clock.Clock());
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(s.Messages(T::kNotificationTitle.toString()), QStringList{told});
    QCOMPARE(s.log.requests[0].icon, QMessageBox::Warning);
    QCOMPARE(s.clock.pauses, 0);
    QVERIFY(RequestRows(s.scratch.Db()).empty());
    VERIFY_RESTORED(s);
  }

  // The points in use by number, unnamed ones so called, both lists; point 7 bypassed.
  void pointBypassed() {
    Session s;
    // Stored as 12, 3, 7, 9 and expected as 3, 7, 12. Sorting by number matters, since as text
    // "12" would come before "3".
    AddPoint(s.scratch.Db(), kSerial, 12);
    AddPoint(s.scratch.Db(), kSerial, 3, u"ΘΑΛΑΜΟΣ"_qs);
    AddPoint(s.scratch.Db(), kSerial, 7, QVariant());
    // Not in use, so it must be absent from the list.
    AddPoint(s.scratch.Db(), kSerial, 9, u"ΕΚΤΟΣ"_qs, 0);
    ModalScript script({s.Code(u"1234"_qs), s.Choose(1, 1)});
    ChangePointBypass(*s.main, s.clock.Clock());
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(s.seen[1].title, T::kBypassTitle.toString());
    QCOMPARE(s.seen[1].prompt, T::kPointChoicePrompt.toString());
    QCOMPARE(s.seen[1].entries,
             (QStringList{u"[3] ΘΑΛΑΜΟΣ=3"_qs, u"[7] Ανώνυμη ζώνη=7"_qs, u"[12] ΨΥΓΕΙΟ=12"_qs}));
    QCOMPARE(s.seen[1].entries2, (QStringList{u"ΕΝΕΡΓΟΠΟΙΗΜΕΝΟ=0"_qs, u"ΠΑΡΑΚΑΜΨΗ=1"_qs}));
    QCOMPARE(s.seen[1].initialText, u"0/0"_qs);
    QVERIFY(!s.seen[1].mainEnabled);
    // The second entry of the first list is point 7 and that of the second list has the data 1,
    // hence "1234;7;1".
    QCOMPARE(s.posted, u"1234;7;1"_qs);
    QVERIFY(s.log.requests.empty());
    QVERIFY(RequestRows(s.scratch.Db()).empty());
    VERIFY_RESTORED(s);
  }

  void pointDialogCancelled() {
    Session s;
    // Without a point in use the command would end with its message before it showed any dialog.
    AddPoint(s.scratch.Db(), kSerial, 1);
    ModalScript script({s.Code(u"1234"_qs), s.Choose(-1)});
    ChangePointBypass(*s.main, s.clock.Clock());
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QVERIFY(s.log.requests.empty());
    QVERIFY(RequestRows(s.scratch.Db()).empty());
    VERIFY_RESTORED(s);
  }

  // No point in use: only the message, no code asked.
  void noPointInUse() {
    Session s;
    // The table is not empty, so the message has to come from the used flag and not from a lack of
    // rows.
    AddPoint(s.scratch.Db(), kSerial, 1, u"ΑΧΡΗΣΤΟ"_qs, 0);
    ModalScript script({});
    ChangePointBypass(*s.main, s.clock.Clock());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(s.Messages(T::kBypassTitle.toString()), QStringList{T::kNoPointsInUse.toString()});
    QCOMPARE(s.log.requests[0].icon, QMessageBox::Warning);
    VERIFY_RESTORED(s);
  }

  // The selected system has left Systems_Info: told, no code asked.
  void systemGone() {
    Session s;
    // Deleted after the window was filled, so the selector still offers S-1 while its row is gone.
    s.scratch.Db().Execute(QStringLiteral("DELETE FROM Systems_Info"));
    ModalScript script({});
    SwitchRelay(*s.main, s.clock.Clock());
    ChangeNotificationMode(*s.main, s.clock.Clock());
    QCOMPARE(script.unexpected, 0);
    // One message for each of the two commands, in the order they were called.
    QCOMPARE(s.log.requests.size(), size_t(2));
    QCOMPARE(s.log.requests[0].text, T::kSystemMissing.toString());
    QCOMPARE(s.log.requests[1].title, T::kNotificationTitle.toString());
    VERIFY_RESTORED(s);
  }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestCommandDialogs)
#include "tst_command_dialogs.moc"
