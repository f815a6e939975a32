#pragma once

#include <QString>
#include <functional>

#include "print/PageModel.h"

// The records report: the records selected in the records grid, in four columns a page under a
// header naming the system, the point and the period, each page numbered with the number of pages
// that come out. It prints what the grid shows and reads nothing of its own.

// What the records window shows at the moment of printing.
struct RecordsReportSource {
  QString systemText;
  QString pointText;
  QString monthText;
  QString yearText;
  // The grid's current row and the row where its selection ends, data rows from 1, in either
  // order.
  int currentRow = 0;
  int selectionEndRow = 0;
  // The texts of a grid cell: data row from 1, column 0 (the moment) or 1 (the reading).
  std::function<QString(int row, int column)> cellText;
};

// How the records columns of a report are laid out: the same on every page, since every page
// carries the same title bar and header.
struct RecordsReportLayout {
  double frameTop = 34;   // 34 mm, lower only when the header reaches down to it
  double firstLine = 35;  // the top of the first record line of a column
  int perColumn = 1;      // records in one full column
  int pageCount = 1;      // the pages `count` records take
};

// The header text before wrapping.
QString RecordsReportHeader(const RecordsReportSource& source);

// The layout of `count` records under a header whose last line ends at `headerBottom`, measured in
// `measure`'s font on a drawing area `printableHeight` high, without printing anything. The frame
// stays at 34 mm while the header ends there or above; a header reaching below it pushes the
// frame down to one empty line under its last line.
RecordsReportLayout LayOutRecordsReport(const PageMeasure& measure, double printableHeight,
                                        double headerBottom, int count);

// Runs the report set-up on `page`, prints the selected rows in ascending order and ends the
// document. Nothing is printed when the selection holds no row.
void PrintRecordsReport(PageModel& page, const RecordsReportSource& source);

inline constexpr Orientation kRecordsReportOrientation = Orientation::Portrait;
