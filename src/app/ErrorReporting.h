#pragma once

#include <QString>

class DbError;
class QWidget;

// Tells the operator that an action failed on the database: the engine's number and text, in a
// message box with the critical icon.
void ShowDatabaseError(QWidget* parent, const QString& title, const DbError& error);

// The engine's number and text on two lines, as every database error message ends.
QString DatabaseErrorDetails(const DbError& error);

// The one-line text for a window that reports a failed periodic read in a line of its own.
QString DatabaseErrorLine(const DbError& error);
