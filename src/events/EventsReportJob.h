#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "app/SystemList.h"
#include "data/Database.h"
#include "events/EventList.h"
#include "events/EventSources.h"
#include "events/EventsReport.h"

// The events report's job: the choices of the event log turned into the report's paragraph and
// list, the same for the window, the command line and the tests. The report itself is then
// PrintEventsReport of what the job made.

// The choices as the event log's controls hold them.
struct EventsReportRequest {
  QString systemText;     // the system selector's entry
  int selectorCount = 0;  // the entries of the system selector, "ΟΛΑ" included
  SourceChoice source;    // the source list's entry, with its system (-1 for all systems)
  TypeOptions typeOptions = TypeOptions::Apply;
  EventTypeFilter type = EventTypeFilter::Alarms;
  int monthIndex = 0;  // 0 to 11, or kWholeYearIndex
  int yearIndex = 0;   // from kFirstYear
  ListedEvents listed = ListedEvents::NewOnly;
};

// The report's paragraph of `request`, with the texts of the period lists' entries.
EventsReportChoices ReportChoicesOf(const EventsReportRequest& request);

// The list `request` asks for; `serials` is the selector's serial list.
EventListChoice ListChoiceOf(const EventsReportRequest& request, const QStringList& serials);

// An events report asked for without a window: the system by its serial (none for all systems),
// the source by its code, the period by its month index and year.
struct EventsReportOrder {
  std::optional<QString> serial;
  qint16 code = kAllSourcesCode;
  EventTypeFilter type = EventTypeFilter::All;
  int monthIndex = 0;
  int year = kFirstYear;
  ListedEvents listed = ListedEvents::All;
};

// What a report of an order found: Ready when the report can be printed, otherwise why not.
enum class EventsReportFound { Ready, NoSystemInUse, UnknownSystem, SourceNotStored };

struct EventsReportJob {
  EventsReportFound found = EventsReportFound::Ready;
  QString serial;  // the chosen system's, kAllSystemsSerial for all
  EventsReportChoices choices;
  std::vector<EventListRow> rows;
};

// The report of `order` as the event log would make it: the selector it fills (its serials
// stored in `serials`, which the rows' keys index), the source list of the chosen system and the
// list read afresh. A system that has never stored an event still gets its report of all
// sources, with empty columns. Throws DbError.
EventsReportJob ReadEventsReport(const Database& db, const EventsReportOrder& order,
                                 SystemSerials& serials);
