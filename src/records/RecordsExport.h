#pragma once

#include <QString>
#include <functional>

#include "data/CsvFile.h"

// What the export writes: the five information texts and the selected rows' two texts, exactly
// as the window shows them, rows in grid order (newest first).
struct ExportSheet {
  QString system;    // E2
  QString point;     // E3
  QString period;    // E4: the month entry, "/", the year entry
  QString maxBound;  // E5: the caption of RecsMaxbound
  QString minBound;  // E6: the caption of RecsMinbound
  qsizetype rowCount = 0;
  // The date text (column 0) or the reading text (column 1) of exported row i, from 0.
  std::function<QString(qsizetype row, int column)> cell;
  // The number and the unit of row i's reading, for the CSV file; none given leaves them empty.
  std::function<ReadingFields(qsizetype row)> reading;
};

// The data rows a worksheet holds below its header row.
inline constexpr qsizetype kXlsMaxDataRows = 65535;

enum class ExportFailure {
  None,
  TemplateMissing,      // absent or unreadable
  TemplateNotWorkbook,  // not an Excel 97-2003 workbook that can be filled
  TooManyRows,
  SaveFailed,
};

struct ExportResult {
  ExportFailure failure = ExportFailure::None;
  QString detail;  // the reason, in the operator's words
  bool Ok() const { return failure == ExportFailure::None; }
};

// A copy of the template with the sheet's texts in its first worksheet: E2 to E6, and from row 2
// on the dates in column A and the readings in column B. Nothing is written at `target` unless
// the whole file is: it is written beside it and renamed when complete.
ExportResult WriteXlsExport(const QString& templatePath, const QString& target,
                            const ExportSheet& sheet);

// The same texts as a CSV file: the five information lines with their labels, an empty line, the
// header line (date, reading, number, unit), then one line per row with its reading's number and
// unit in fields of their own.
ExportResult WriteCsvExport(const QString& target, const ExportSheet& sheet);

// The message that tells the operator why an export failed.
QString ExportFailureMessage(const ExportResult& result, const QString& target,
                             const QString& templatePath, qsizetype rowCount);
