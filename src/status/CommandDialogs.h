#pragma once

#include <QString>
#include <optional>

#include "status/TerminalRequest.h"

class Mainfrm;
class QWidget;

// The dialogs of the main window's three commands, in their order: the command's own query, the
// operator code, the main window disabled, the command's choice, the request. Once the main
// window is disabled, every way out of a command enables it again.

// Asks for the operator code in Passwordfrm, under `title` with `prompt`. Empty when the command
// is to end: Cancel or an empty text (silently), or a code that is not 4 to 8 digits (after its
// message).
std::optional<QString> AskOperatorCode(QWidget* parent, const QString& title,
                                       const QString& prompt);

// The request's wait as the window runs it: the workstation's clock, the main window's Pause, and
// giving up when the program is ending.
RequestClock WindowClock(Mainfrm& main);

// Command4, Command5 and Command7, for the selected system of `main`.
void ChangeNotificationMode(Mainfrm& main, const RequestClock& clock);
void SwitchRelay(Mainfrm& main, const RequestClock& clock);
void ChangePointBypass(Mainfrm& main, const RequestClock& clock);

// Runs the request with the main window already disabled, behind Waitfrm; tells the outcome under
// `title`, then enables, repaints and refreshes the main window at once. Until its row is deleted
// the program cannot be left, and an end from outside waits for the row to go (the window clock
// gives up the wait when the program is ending).
void RunCommandRequest(Mainfrm& main, const QString& title, const TerminalRequest& request,
                       const RequestClock& clock);
