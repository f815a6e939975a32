#pragma once

#include <QString>
#include <utility>

#include "data/DbError.h"

class QWidget;

// Tells the operator that an action failed on the database: the engine's number and text, in a
// message box with the critical icon.
void ShowDatabaseError(QWidget* parent, const QString& title, const DbError& error);

// The engine's number and text on two lines, as every database error message ends.
QString DatabaseErrorDetails(const DbError& error);

// The one-line text for a window that reports a failed periodic read in a line of its own.
QString DatabaseErrorLine(const DbError& error);

// The one guard of every window entry point that reaches the database. An operator action runs
// inside it; a database error on the way ends the action and is told in a message box titled
// `title` (the window's or the command's) with the engine's number and text. Answers whether the
// action ran to its end. Anything the window must restore on the way out is held by the action's
// scopes (`BusyScope`), which unwind before the box is shown.
template <typename Action>
bool GuardOperatorAction(QWidget* parent, const QString& title, Action&& action) {
  try {
    std::forward<Action>(action)();
    return true;
  } catch (const DbError& error) {
    ShowDatabaseError(parent, title, error);
    return false;
  }
}

// The same guard for the periodic refresh: never a box every 10 s; the failure goes to `report`
// (which shows it as a line of the window) and the caller's timer keeps running.
template <typename Action, typename Report>
bool GuardPeriodicRead(Action&& action, Report&& report) {
  try {
    std::forward<Action>(action)();
    return true;
  } catch (const DbError& error) {
    std::forward<Report>(report)(error);
    return false;
  }
}
