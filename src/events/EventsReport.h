#pragma once

#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "events/EventList.h"
#include "print/PageModel.h"

// The event log report: the listed events chosen for it, two columns a page inside a frame, under
// the title bar, the paragraph of the choices and the page number with the page count.

// Whether the alarm/restoration options were in force (the points and mains power) or not.
enum class TypeOptions { Apply, DoNotApply };

// The choices a list was made with, as the window's controls show them.
struct EventsReportChoices {
  QString systemText;  // the system selector's entry
  QString sourceText;  // the source list's entry
  TypeOptions typeOptions = TypeOptions::Apply;
  EventTypeFilter type = EventTypeFilter::Alarms;
  QString monthText;  // the month list's entry ("ΟΛΟΙ" for the whole year)
  QString yearText;
  ListedEvents listed = ListedEvents::NewOnly;
};

// The paragraph of the choices, unwrapped.
QString EventsChoicesParagraph(const EventsReportChoices& choices);

// The rows a report prints: from the smaller to the larger of the current row and the selection's
// end row, both included and cut to the list; none when either is -1.
std::span<const EventListRow> RowsToPrint(const std::vector<EventListRow>& rows, int currentRow,
                                          int selectionEndRow);

// Where the report puts each piece of text: the page (0 first), the column (0 or 1), the top of
// the text and the text (CR LF between its lines). A block is one piece, unless it is taller than
// a whole column: then it goes on line by line into the next column or page.
struct EventsReportPiece {
  int page = 0;
  int column = 0;
  double y = 0;
  QString text;
};
struct EventsReportLayout {
  int pageCount = 1;
  std::vector<EventsReportPiece> pieces;
};

// The rows a report prints, `count` of them, each made when the report comes to it (0 first): a
// long list never holds every row's texts at once. It may be called off the window thread.
struct EventRowSource {
  std::size_t count = 0;
  std::function<EventListRow(std::size_t)> row;
};

// The placement of the blocks of `rows` on pages of printable height `height`, by measurement
// alone: what the report prints, page for page.
EventsReportLayout LayOutEventBlocks(const PageMeasure& measure, double width, double height,
                                     const EventRowSource& rows);
EventsReportLayout LayOutEventBlocks(const PageMeasure& measure, double width, double height,
                                     std::span<const EventListRow> rows);

// The whole report on `page`: the report set-up, every page with its head, the blocks, and the end
// of the document. Without rows it prints one page with its head and empty columns.
void PrintEventsReport(PageModel& page, const EventsReportChoices& choices,
                       const EventRowSource& rows);
void PrintEventsReport(PageModel& page, const EventsReportChoices& choices,
                       std::span<const EventListRow> rows);

// The report's orientation, for the printer dialog that comes before it.
inline constexpr Orientation kEventsReportOrientation = Orientation::Portrait;
