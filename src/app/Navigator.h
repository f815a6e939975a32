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
MainWindowBase* MainWindow();
void RegisterWindow(WindowKind kind, Factory factory);

void NavigateTo(MainWindowBase* from, WindowKind target, bool addAll);

// The exit question; Yes ends the program. Answers whether the program ends.
bool AskExit(QWidget* parent);
// Closes the shared connection ignoring any error and ends the program: no further question.
void EndProgram(int exitCode = 0);
bool Ending();
}  // namespace Navigator
