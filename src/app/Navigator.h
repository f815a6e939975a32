#pragma once

#include <functional>
#include <map>

#include "app/MainWindowBase.h"

class QWidget;

// Moves between the main windows, keeping the selected system, and ends the program.
namespace Navigator {
using Factory = std::function<MainWindowBase*()>;

// The main window is made once and only hidden while another window is shown; the others are
// made when navigated to and closed when left.
void SetMainWindow(MainWindowBase* main);
void RegisterWindow(WindowKind kind, Factory factory);

// Shows `target` with the system selected in `from`; ignored while a command waits.
void NavigateTo(MainWindowBase* from, WindowKind target);

// Brings the program forward on `target`, from whichever main window is shown (or from the
// hidden main window when none is): the main window with the system `serial` selected when it
// is among the systems offered, another window with the system selected now. While a command
// waits, only the window shown is brought forward.
void BringForward(WindowKind target, const QString& serial = QString());
// The main window shown, or the main window when all are hidden.
MainWindowBase* Shown();

// Whether the operator's close of a main window leaves the program running, hidden (in the
// tray), instead of asking the exit question. Asked at each close; none by default.
void SetKeepRunningOnClose(std::function<bool()> keep);
bool KeepsRunningOnClose();

// The exit question; Yes ends the program. Answers whether the program ends. While a command
// waits the program cannot be left: no question, and the answer is no.
bool AskExit(QWidget* parent);
// Closes the shared connection ignoring any error and ends the program: no further question.
// While a command waits, the windows are hidden at once and the rest waits for the command to
// delete its request row.
void EndProgram(int exitCode = 0);
bool Ending();

// Held while a command's request row is in the table: every close, exit and navigation is
// ignored meanwhile, and an end of the program from outside completes when the last one ends.
class CommandWait {
 public:
  CommandWait();
  ~CommandWait();
  CommandWait(const CommandWait&) = delete;
  CommandWait& operator=(const CommandWait&) = delete;
};
bool Waiting();
}  // namespace Navigator
