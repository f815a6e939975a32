#pragma once

#include <QString>

class QWidget;

// The kind of file the operator chose to export to, by the filter of the save dialog.
enum class ExportFormat { Xls, Csv };

struct ExportChoice {
  QString path;  // empty when the operator cancelled
  ExportFormat format = ExportFormat::Xls;
};

// The save dialog with the filters "Excel Files (*.xls)" and "CSV (*.csv)" and `defaultName`
// preset; the path gets the filter's extension when the operator typed none.
ExportChoice ChooseExportFile(QWidget* parent, const QString& defaultName);
