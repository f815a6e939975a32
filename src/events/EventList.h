#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/Colours.h"
#include "data/Database.h"
#include "data/MonthYearPeriod.h"
#include "events/EventDecoder.h"

// The event list: the query of one system's events for a choice of source, type, read state and
// period, and the rows the list shows (date, description, colour, and the key back to the row of
// Events_1). The window and the report both show exactly these rows.

// Alarms, restorations or both (`Option2`, by its index).
enum class EventTypeFilter : qint16 { Alarms = 0, Restorations = 1, All = 2 };
// Only the unread events, or all of them (`Option1`, by its index).
enum class ListedEvents { NewOnly, All };
// Whether the events of all systems are listed, each description with its system's prefix.
enum class AllSystems { No, Yes };

// The period lists: months 0 to 11, then the whole year (kWholeYearIndex); the years from 2000.
inline constexpr int kFirstYear = kFirstListYear;
inline constexpr int kYearCount = kListYearCount;
// From the first second of the period to its last, both included (`PeriodOf`).
using EventPeriod = MonthYearPeriod;

// The query of one system's events: the serial is its one '?'; the source, type, new and period
// fragments are made by the program from the choices.
QString SystemEventsQuery(qint16 code, EventTypeFilter filter, ListedEvents listed, Dialect dialect,
                          const EventPeriod& period);

// What leads from a list row back to its row of Events_1: the system's index in the system
// selector (and so in the serial list) and `Event_SystemEventSN`. An absent sequence number (a
// NULL in the table) cannot be marked.
struct EventRowKey {
  qint16 systemIndex = 0;
  std::optional<qint32> sequence;

  friend bool operator==(const EventRowKey&, const EventRowKey&) = default;
};

// The reading a point event reports, as its description writes it.
struct EventReading {
  qint16 type = 0;  // the measurement type, as the units take it
  std::optional<double> value;
};

// One row of the list, as shown.
struct EventListRow {
  EventRowKey key;
  QString dateText;     // "dd/MM/yyyy - HH:MM"; "" when the moment cannot be read
  QString description;  // with the system prefix when all systems are listed
  EventHighlight highlight = EventHighlight::None;
  std::optional<EventReading> reading = std::nullopt;  // point events only
};

// "05/03/2024 - 09:41", as every list writes a moment (ListMomentText); "" for an invalid one.
QString EventDateText(const Moment& moment);

// The text colour of a row by its highlight: dark red for alarms, blue for bypasses, none (the
// list's own colour) otherwise.
std::optional<Rgb> HighlightColour(EventHighlight highlight);

// One system whose events are listed: its index in the selector and its serial.
struct ListedSystem {
  qint16 index = 0;
  QString serial;
};

// The systems a choice lists: the system at `systemIndex`, or for -1 every entry but the last
// ("ΟΛΑ") of a selector of `selectorCount` entries, in selector order. `serials` is the
// selector's serial list (it may be longer than the selector; the rest is not looked at).
std::vector<ListedSystem> ListedSystems(const QStringList& serials, int selectorCount,
                                        qint16 systemIndex);

// Everything a list is made from.
struct EventListChoice {
  std::vector<ListedSystem> systems;
  qint16 code = 0;
  EventPeriod period;
  ListedEvents listed = ListedEvents::NewOnly;
  EventTypeFilter filter = EventTypeFilter::Alarms;
  AllSystems allSystems = AllSystems::No;
};

// The choice the window's controls make: the source entry (with its system, -1 for all), the
// month and year indexes of the period lists, the read state and the type options.
EventListChoice MakeEventListChoice(const QStringList& serials, int selectorCount,
                                    qint16 systemIndex, qint16 code, int monthIndex, int yearIndex,
                                    ListedEvents listed, EventTypeFilter filter);

// Appends the events of one system, newest (highest sequence number) first, to `rows`. Throws
// DbError; on a throw `rows` may hold part of the system's rows.
void LoadSystemEvents(const Database& db, const ListedSystem& system, const EventListChoice& choice,
                      std::vector<EventListRow>& rows);

// The whole list: the systems one after another in the given order. Throws DbError, in which
// case nothing is returned: a list is never part of one.
std::vector<EventListRow> BuildEventList(const Database& db, const EventListChoice& choice);
