#include "status/CommandDialogs.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "app/ErrorReporting.h"
#include "app/MessageBoxes.h"
#include "app/Navigator.h"
#include "app/Passwordfrm.h"
#include "app/Selectionfrm.h"
#include "app/Waitfrm.h"
#include "data/SharedConnection.h"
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

void Fill(QComboBox* list, const std::vector<ChoiceEntry>& entries) {
  list->clear();
  for (const ChoiceEntry& e : entries) list->addItem(e.text, e.data);
  list->setCurrentIndex(0);
}

// The item data of the entry whose index the dialog handed back.
qint32 ChosenData(const QComboBox* list, const QString& dialogValue) {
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
  box.setOkButtonText(ButtonTexts::kOk);
  box.setCancelButtonText(ButtonTexts::kCancel);
  return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QMessageBox::Icon IconOf(NoticeIcon icon) {
  return icon == NoticeIcon::Critical ? QMessageBox::Critical : QMessageBox::Warning;
}

}  // namespace

std::optional<QString> AskOperatorCode(QWidget* parent, const QString& title,
                                       const QString& prompt) {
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
  return {CurrentMoment, [&main](int ms) { main.Pause(ms); }};
}

void ChangeNotificationMode(Mainfrm& main, const RequestClock& clock) {
  const QString title = CommandTexts::kNotificationTitle.toString();
  std::optional<NotificationSystem> system;
  try {
    system = ReadNotificationSystem(SharedConnection::Get(), main.SelectedSerial());
  } catch (const DbError& e) {
    ShowDatabaseError(&main, title, e);
    return;
  }
  if (!system) {
    Tell(&main, QMessageBox::Warning, title, CommandTexts::kSystemMissing);
    return;
  }
  const std::optional<QString> code =
      AskOperatorCode(&main, title, NotificationCodePrompt(system->supportsAuto));
  if (!code) return;

  CommandInProgress command(main);
  qint32 mode = 0;
  {
    Selectionfrm choice(&main);
    choice.setWindowTitle(CommandTexts::kModeChoiceCaption.toString());
    choice.Label1()->setText(CommandTexts::kModeChoicePrompt.toString());
    Fill(choice.Selcombo(), NotificationModeEntries(system->supportsAuto));
    choice.Selcombo2()->setVisible(false);
    choice.exec();
    if (choice.Results().DialogResult != DialogResults::kOk) return;
    mode = ChosenData(choice.Selcombo(), choice.Results().DialogValue);
  }
  main.repaint();

  QString delay;
  if (AsksNotificationDelay(system->supportsAuto, mode)) {
    delay = AskDelay(main, title);
    switch (CheckNotificationDelay(delay)) {
      case DelayCheck::NotDigits:
        Tell(&main, QMessageBox::Warning, title, CommandTexts::kDelayNotDigits);
        return;
      case DelayCheck::OutOfRange:
        Tell(&main, QMessageBox::Warning, title, CommandTexts::kDelayOutOfRange);
        return;
      case DelayCheck::Accepted:
        break;
    }
  }
  RunCommandRequest(main, title,
                    {system->serial, RequestType::Notification,
                     NotificationAttributes(*code, mode, system->supportsAuto, delay)},
                    clock);
}

void SwitchRelay(Mainfrm& main, const RequestClock& clock) {
  const QString title = CommandTexts::kRelayTitle.toString();
  std::optional<QString> serial;
  try {
    serial = ReadRelaySystem(SharedConnection::Get(), main.SelectedSerial());
  } catch (const DbError& e) {
    ShowDatabaseError(&main, title, e);
    return;
  }
  if (!serial) {
    Tell(&main, QMessageBox::Warning, title, CommandTexts::kSystemMissing);
    return;
  }
  const std::optional<QString> code =
      AskOperatorCode(&main, title, CommandTexts::kSecurityCodePrompt.toString());
  if (!code) return;
  const qint32 state = RequestedRelayState(main.Command5()->text());

  CommandInProgress command(main);
  RunCommandRequest(main, title, {*serial, RequestType::Relay, RelayAttributes(*code, state)},
                    clock);
}

void ChangePointBypass(Mainfrm& main, const RequestClock& clock) {
  const QString title = CommandTexts::kBypassTitle.toString();
  // The points, and the request, are those of the system selected when the command began.
  const QString serial = main.SelectedSerial();
  std::vector<BypassPoint> points;
  try {
    points = ReadBypassPoints(SharedConnection::Get(), serial);
  } catch (const DbError& e) {
    ShowDatabaseError(&main, title, e);
    return;
  }
  if (points.empty()) {
    Tell(&main, QMessageBox::Warning, title, CommandTexts::kNoPointsInUse);
    return;
  }
  const std::optional<QString> code =
      AskOperatorCode(&main, title, CommandTexts::kSecurityCodePrompt.toString());
  if (!code) return;

  CommandInProgress command(main);
  qint32 point = 0;
  qint32 state = 0;
  {
    Selectionfrm choice(&main);
    choice.setWindowTitle(title);
    choice.Label1()->setText(CommandTexts::kPointChoicePrompt.toString());
    std::vector<ChoiceEntry> pointEntries;
    for (const BypassPoint& p : points) pointEntries.push_back({PointEntryText(p), p.number});
    Fill(choice.Selcombo(), pointEntries);
    Fill(choice.Selcombo2(), BypassStateEntries());
    choice.Selcombo2()->setVisible(true);
    choice.exec();
    if (choice.Results().DialogResult != DialogResults::kOk) return;
    point = ChosenData(choice.Selcombo(), choice.Results().DialogValue);
    state = ChosenData(choice.Selcombo2(), choice.Results().DialogValue2);
  }
  main.repaint();
  RunCommandRequest(main, title,
                    {serial, RequestType::Bypass, BypassAttributes(*code, point, state)}, clock);
}

void RunCommandRequest(Mainfrm& main, const QString& title, const TerminalRequest& request,
                       const RequestClock& clock) {
  CommandInProgress command(main);
  auto wait = std::make_unique<Waitfrm>(&main);
  wait->ShowNow();

  RequestOutcome outcome;
  try {
    outcome = RunTerminalRequest(SharedConnection::Get(), request, clock);
  } catch (const DbError& e) {
    // No connection to post on: nothing was written.
    outcome.failure = e;
  }
  // An ending program (the session closing) has hidden its windows: nobody is left to tell.
  if (Navigator::Ending()) return;

  // Told while Waitfrm is still up, and the row already deleted, so that a box left open does
  // not keep the request in the table.
  for (const Notice& notice : OutcomeNotices(outcome)) {
    QString text = notice.text;
    if (notice.error) text += QStringLiteral("\r\n") + DatabaseErrorDetails(*notice.error);
    ShowMessage(&main, IconOf(notice.icon), title, text, MessageButtons::Ok);
  }
  main.setEnabled(true);
  wait.reset();
  main.repaint();
  main.RefreshStatus();
}
