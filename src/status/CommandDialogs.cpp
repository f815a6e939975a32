/*
 * Drives the main window's three remote commands, from the first database read to the message that
 * tells the result. RunCommand holds the shared sequence, and each command supplies it with
 * lambdas for the read, the code prompt and its own choices. What the read returns is handed to
 * the later steps, so the request is built from that result and the code just typed. A step that
 * yields an empty optional ends the command before anything is sent. RunCommandRequest then sends
 * the request, shows the notices and refreshes the window.
 */
#include "status/CommandDialogs.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <vector>

#include "app/DatabaseCall.h"
#include "app/ElidingComboBox.h"
#include "app/ErrorReporting.h"
#include "app/MessageBoxes.h"
#include "app/Navigator.h"
#include "app/Passwordfrm.h"
#include "app/Selectionfrm.h"
#include "app/Waitfrm.h"
#include "status/CommandTexts.h"
#include "status/Commands.h"
#include "status/Mainfrm.h"
#include "status/OperatorCode.h"

namespace {

void Tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, QStringView text) {
  ShowMessage(parent, icon, title, text.toString(), MessageButtons::Ok);
}

// From the moment a command disables the main window until it ends, whichever way it ends.
class CommandInProgress {
 public:
  // Stack-bound, so an early return or an exception after this point still enables the window
  // again. The destructor tests the state first, because RunCommandRequest normally has the window
  // enabled already and a second repaint would be wasted.
  explicit CommandInProgress(Mainfrm& main) : main_(main) { main_.setEnabled(false); }
  ~CommandInProgress() {
    if (!main_.isEnabled()) {
      main_.setEnabled(true);
      main_.repaint();
    }
  }
  CommandInProgress(const CommandInProgress&) = delete;
  CommandInProgress& operator=(const CommandInProgress&) = delete;

 private:
  Mainfrm& main_;
};

// Old entries are dropped first, so list positions match `entries` one to one; ChosenData relies
// on that when it looks up an index.
void Fill(QComboBox* list, const std::vector<ChoiceEntry>& entries) {
  list->clear();
  for (const ChoiceEntry& e : entries) AddEntry(list, e.text, e.data);
  list->setCurrentIndex(0);
}

// The item data of the entry whose index the dialog handed back.
qint32 ChosenData(const QComboBox* list, const QString& dialogValue) {
  // The dialog reports a position as text, not the value behind it. With points 3 and 7 listed,
  // picking the second gives "1", which yields 7. Text that is no number converts to 0 and so
  // reads the first entry.
  return list->itemData(dialogValue.toInt()).toInt();
}

// The delay of the older controllers as typed; Cancel gives an empty text.
QString AskDelay(Mainfrm& main, const QString& title) {
  QInputDialog box(&main);
  box.setObjectName(QStringLiteral("InputBox"));
  box.setWindowTitle(title);
  box.setLabelText(CommandTexts::kDelayPrompt.toString());
  box.setInputMode(QInputDialog::TextInput);
  box.setTextValue(CommandTexts::kDelayInitialText.toString());
  box.setOkButtonText(ButtonTexts::kOk.toString());
  box.setCancelButtonText(ButtonTexts::kCancel.toString());
  return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QMessageBox::Icon IconOf(NoticeIcon icon) {
  return icon == NoticeIcon::Critical ? QMessageBox::Critical : QMessageBox::Warning;
}

// The calling order every command shares: its own read of the system (`read`; empty: `missing` is
// told), the operator code under the prompt of what was read, the main window disabled, the
// command's own choices (`compose`; empty: the command ends, having told why), the request. A
// database failure in the read is told under the command's title.
template <typename Subject>
void RunCommand(
    Mainfrm& main, const QString& title,
    const std::function<std::optional<Subject>(const Database&)>& read, QStringView missing,
    const std::function<QString(const Subject&)>& prompt,
    const std::function<std::optional<TerminalRequest>(const Subject&, const QString&)>& compose,
    const RequestClock& clock) {
  // Declared outside the guarded lambda because the later steps still need it. It stays empty both
  // when the guard catches a failure and when the read finds nothing; the guard's return value
  // tells the two apart, so only the second shows `missing`.
  std::optional<Subject> subject;
  if (!GuardOperatorAction(&main, title, [&] {
        subject = RunOnDatabase([&](const Database& db) { return read(db); });
      }))
    return;
  if (!subject) {
    Tell(&main, QMessageBox::Warning, title, missing);
    return;
  }
  const std::optional<QString> code = AskOperatorCode(&main, title, prompt(*subject));
  // No message here: AskOperatorCode has already told the operator whatever there was to tell.
  if (!code) return;

  // Must come before `compose`, which opens further dialogs, and must live until the request has
  // run. Returning on an empty request passes through its destructor.
  CommandInProgress command(main);
  const std::optional<TerminalRequest> request = compose(*subject, *code);
  if (!request) return;
  RunCommandRequest(main, title, *request, clock);
}

}  // namespace

std::optional<QString> AskOperatorCode(QWidget* parent, const QString& title,
                                       const QString& prompt) {
  // Copied out of the inner block so that the dialog is destroyed before any message box about the
  // code appears.
  QString code;
  {
    Passwordfrm dialog(parent);
    dialog.setWindowTitle(title);
    dialog.Label1->setText(prompt);
    dialog.exec();
    if (dialog.Results().DialogResult != DialogResults::kOk) return std::nullopt;
    code = dialog.Results().DialogValue;
  }
  switch (CheckOperatorCode(code)) {
    case CodeCheck::Empty:
      return std::nullopt;
    case CodeCheck::NotDigits:
      Tell(parent, QMessageBox::Warning, title, CommandTexts::kCodeNotDigits);
      return std::nullopt;
    case CodeCheck::WrongLength:
      Tell(parent, QMessageBox::Warning, title, CommandTexts::kCodeWrongLength);
      return std::nullopt;
    case CodeCheck::Accepted:
      break;
  }
  return code;
}

RequestClock WindowClock(Mainfrm& main) {
  // The pause lambda keeps a reference to `main`, so the returned clock must not be used after the
  // window is gone.
  return {CurrentMoment, [&main](int ms) { main.Pause(ms); }, [] { return Navigator::Ending(); }};
}

void ChangeNotificationMode(Mainfrm& main, const RequestClock& clock) {
  const QString title = CommandTexts::kNotificationTitle.toString();
  RunCommand<NotificationSystem>(
      main, title,
      [&main](const Database& db) { return ReadNotificationSystem(db, main.SelectedSerial()); },
      CommandTexts::kSystemMissing,
      [](const NotificationSystem& system) { return NotificationCodePrompt(system.supportsAuto); },
      [&main, &title](const NotificationSystem& system,
                      const QString& code) -> std::optional<TerminalRequest> {
        // Filled inside the block below, which destroys the choice dialog before the repaint and
        // before the delay is asked.
        qint32 mode = 0;
        {
          Selectionfrm choice(&main);
          choice.setWindowTitle(CommandTexts::kModeChoiceCaption.toString());
          choice.Label1()->setText(CommandTexts::kModeChoicePrompt.toString());
          Fill(choice.Selcombo(), NotificationModeEntries(system.supportsAuto));
          // Selectionfrm has two lists and this command needs one; ChangePointBypass shows both.
          choice.Selcombo2()->setVisible(false);
          choice.exec();
          if (choice.Results().DialogResult != DialogResults::kOk) return std::nullopt;
          // Read while the dialog still exists, since the item data lives in its list.
          mode = ChosenData(choice.Selcombo(), choice.Results().DialogValue);
        }
        main.repaint();

        QString delay;
        if (AsksNotificationDelay(system.supportsAuto, mode)) {
          delay = AskDelay(main, title);
          // A cancelled delay box has no branch of its own: its empty text goes through the same
          // check as typed text. Both rejections end the command before a request exists.
          switch (CheckNotificationDelay(delay)) {
            case DelayCheck::NotDigits:
              Tell(&main, QMessageBox::Warning, title, CommandTexts::kDelayNotDigits);
              return std::nullopt;
            case DelayCheck::OutOfRange:
              Tell(&main, QMessageBox::Warning, title, CommandTexts::kDelayOutOfRange);
              return std::nullopt;
            case DelayCheck::Accepted:
              break;
          }
        }
        // Uses the serial from the row that was read, not the current selection. For an older
        // controller, code 1234, mode 1 and delay 5 give the attributes "1234;1;5".
        return TerminalRequest{system.serial, RequestType::Notification,
                               NotificationAttributes(code, mode, system.supportsAuto, delay)};
      },
      clock);
}

void SwitchRelay(Mainfrm& main, const RequestClock& clock) {
  RunCommand<QString>(
      main, CommandTexts::kRelayTitle.toString(),
      [&main](const Database& db) { return ReadRelaySystem(db, main.SelectedSerial()); },
      CommandTexts::kSystemMissing,
      [](const QString&) { return CommandTexts::kSecurityCodePrompt.toString(); },
      [&main](const QString& serial, const QString& code) -> std::optional<TerminalRequest> {
        // The button's caption is the only source of the wanted state, and it is read here, after
        // the code has been entered, not when the button was clicked.
        const qint32 state = RequestedRelayState(main.Command5()->text());
        return TerminalRequest{serial, RequestType::Relay, RelayAttributes(code, state)};
      },
      clock);
}

void ChangePointBypass(Mainfrm& main, const RequestClock& clock) {
  const QString title = CommandTexts::kBypassTitle.toString();
  // The points, and the request, are those of the system selected when the command began.
  struct Points {
    QString serial;
    std::vector<MonitoringPoint> points;
  };
  RunCommand<Points>(
      main, title,
      [serial = main.SelectedSerial()](const Database& db) -> std::optional<Points> {
        Points found{serial, ReadBypassPoints(db, serial)};
        // An empty list is turned into an empty optional so that RunCommand shows its `missing`
        // text and never asks for the code.
        if (found.points.empty()) return std::nullopt;
        return found;
      },
      CommandTexts::kNoPointsInUse,
      [](const Points&) { return CommandTexts::kSecurityCodePrompt.toString(); },
      [&main, &title](const Points& found, const QString& code) -> std::optional<TerminalRequest> {
        qint32 point = 0;
        qint32 state = 0;
        {
          Selectionfrm choice(&main);
          choice.setWindowTitle(title);
          choice.Label1()->setText(CommandTexts::kPointChoicePrompt.toString());
          std::vector<ChoiceEntry> pointEntries;
          for (const MonitoringPoint& p : found.points)
            pointEntries.push_back({PointEntryText(p), p.pointNumber.value_or(0)});
          // Entries keep the order of `found.points`, while their data carries the point number,
          // so numbers may have gaps.
          Fill(choice.Selcombo(), pointEntries);
          Fill(choice.Selcombo2(), BypassStateEntries());
          choice.Selcombo2()->setVisible(true);
          choice.exec();
          if (choice.Results().DialogResult != DialogResults::kOk) return std::nullopt;
          point = ChosenData(choice.Selcombo(), choice.Results().DialogValue);
          state = ChosenData(choice.Selcombo2(), choice.Results().DialogValue2);
        }
        main.repaint();
        return TerminalRequest{found.serial, RequestType::Bypass,
                               BypassAttributes(code, point, state)};
      },
      clock);
}

void RunCommandRequest(Mainfrm& main, const QString& title, const TerminalRequest& request,
                       const RequestClock& clock) {
  {
    // Until the row is deleted the program may not be left; an end from outside waits for it.
    const Navigator::CommandWait wait;
    const BusyScope busy(&main, QString(), WindowAfterBusy::Enabled);
    RequestOutcome outcome;
    // The result is not tested. If the guard catches a failure, `outcome` keeps its default value
    // and the loop below works from that.
    GuardOperatorAction(&main, title, [&] {
      outcome = RunTerminalRequest(&SharedConnection::Run, request, clock);
    });
    // Told while Waitfrm is still up, and the row already deleted, so that a box left open does
    // not keep the request in the table. An ending program has hidden its windows: nobody is left
    // to tell.
    for (const Notice& notice : OutcomeNotices(outcome)) {
      // Checked before each notice, not once, because the program may begin to end while an
      // earlier box is open.
      if (Navigator::Ending()) break;
      QString text = notice.text;
      if (notice.error) text += QStringLiteral("\r\n") + DatabaseErrorDetails(*notice.error);
      ShowMessage(&main, IconOf(notice.icon), title, text, MessageButtons::Ok);
    }
  }
  if (Navigator::Ending()) return;
  main.repaint();
  // Shows the command's effect now instead of at the next tick of the ten-second refresh timer.
  main.RefreshStatus();
}
