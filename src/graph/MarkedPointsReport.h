#pragma once

#include <QString>
#include <vector>

#include "print/PageModel.h"
#include "records/RecordsState.h"

// The marked-points report: the records the operator marked on the graph, two columns a page
// under a header naming the system and the point, every page numbered with the number of pages
// that come out.

// The entry of marker `number` (from 1): its moment and its reading with the unit of its type,
// on two lines, before wrapping.
QString MarkedPointEntry(int number, const RecordSample& marker);

// Where each entry goes: its page (from 1), its column (0 or 1) and the top of its first line.
struct MarkedPointPlace {
  int page = 1;
  int column = 0;
  double y = 0;
};

struct MarkedPointsLayout {
  std::vector<QString> entries;          // wrapped to the column width, two CR LF pairs added
  std::vector<MarkedPointPlace> places;  // parallel to entries
  double frameTop = 34;                  // lower only when the header reaches down to it
  double firstLine = 35;
  int pageCount = 0;
};

// Lays every marker of `markerList` (element 0 a placeholder) out on `page`'s device in the
// report's font, measuring and never printing: the pages the printing makes are exactly these.
// `headerBottom` is where the header's last line ends under the title bar.
MarkedPointsLayout LayOutMarkedPoints(const PageModel& page,
                                      const std::vector<RecordSample>& markerList,
                                      double headerBottom);

// The header, system and point, before wrapping.
QString MarkedPointsHeader(const QString& systemText, const QString& pointText);

// Whether there is anything to print: a marker beyond the placeholder.
bool HasMarkedPoints(const std::vector<RecordSample>& markerList);

// Runs the report set-up on `page`, prints the marked points and ends the document; nothing is
// printed without markers.
void PrintMarkedPointsReport(PageModel& page, const QString& systemText, const QString& pointText,
                             const std::vector<RecordSample>& markerList);

inline constexpr Orientation kMarkedPointsOrientation = Orientation::Portrait;
