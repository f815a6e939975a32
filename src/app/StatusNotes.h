#pragma once

#include <QString>

class QLabel;
class QWidget;

// Notes in a main window's status bar, which tell without a message box to answer.

// Tells in the status bar of `inWindow`'s main window (the one a dialog was opened over) where a
// finished file went, by its full path. Nothing is told when there is no main window to tell it in.
void TellFileWritten(QWidget* inWindow, const QString& path);

// The number of rows a list shows, with the locale's digit grouping: "2.697 εγγραφές".
QString RowCountText(int rows);
// Shows it at the right of the window's status bar, where it stays while the notes come and go.
void ShowRowCount(QWidget* inWindow, int rows);
// The label of the row count, null before the first count.
QLabel* RowCountLabel(QWidget* inWindow);
