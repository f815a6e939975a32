#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Saving a list the window shows into a .csv file chosen by the operator.

// The folder every save dialog of an export starts in.
QString ExportStartFolder();

// The save dialog with the one filter "CSV (*.csv)" and `defaultName` preset in the start folder;
// the path gets ".csv" when the operator typed no extension. "" when the operator cancels.
QString ChooseCsvFile(QWidget* parent, const QString& defaultName);

// Asks for the file and writes `rowCount` lines, line i of the fields `row(i)` gives (the header
// line included), while the window is busy. A written file is told in the status bar; one that
// could not be written in a message box titled `title` with the file and the reason, and nothing
// is left under its name. Answers whether a file was written.
bool SaveListAsCsv(QWidget* window, const QString& title, const QString& defaultName,
                   qsizetype rowCount, const std::function<QStringList(qsizetype row)>& row);
