#pragma once

#include <QStringList>
#include <vector>

#include "data/Database.h"
#include "events/EventList.h"

// The read mark of events: the one column of Events_1 the client writes.
enum class ReadMark : quint8 { New = 0, Read = 1 };

// The mark a marking run writes: "read" in the view of the new events, "new" in the view of all.
ReadMark MarkFor(ListedEvents listed);

struct MarkOutcome {
  int marked = 0;   // rows written (those already holding the mark included)
  int skipped = 0;  // rows no longer in the table, or without a key to find them by
};

// Sets `Event_Ack` of the events behind `keys` to `mark`, in one transaction: every row or none.
// A key's system index is its position in `serials`. A row no longer in the table is skipped; no
// other column is written; a key given twice counts once. On PostgreSQL the keys of a system go
// in one statement; elsewhere a long run of consecutive sequence numbers is one range and the
// other keys go a thousand or so to a statement, never one statement per row. On a database error
// the transaction is rolled back and the DbError thrown, nothing having changed.
MarkOutcome MarkEvents(const Database& db, const QStringList& serials,
                       const std::vector<EventRowKey>& keys, ReadMark mark);
