#include "events/EventMarks.h"

ReadMark MarkFor(ListedEvents listed) {
  return listed == ListedEvents::NewOnly ? ReadMark::Read : ReadMark::New;
}

MarkOutcome MarkEvents(const Database& db, const QStringList& serials,
                       const std::vector<EventRowKey>& keys, ReadMark mark) {
  MarkOutcome outcome;
  if (keys.empty()) return outcome;
  // Prepared before the transaction so that, on a failure, the rollback comes before the
  // statement is freed (an aborted PostgreSQL transaction refuses to free it).
  Statement update(db, QStringLiteral("UPDATE Events_1 SET Event_Ack=? "
                                      "WHERE Event_SyI_Serialnumber=? AND Event_SystemEventSN=?"));
  // The write lock is taken at once: a plain BEGIN on SQLite would fail at the first update
  // while another client writes, instead of waiting for it.
  Transaction transaction(db, TransactionStart::Immediate);
  const int value = static_cast<int>(mark);
  for (const EventRowKey& key : keys) {
    if (!key.sequence || key.systemIndex < 0 || key.systemIndex >= serials.size()) {
      ++outcome.skipped;
      continue;
    }
    if (update.Run({value, serials[key.systemIndex], *key.sequence}) > 0)
      ++outcome.marked;
    else
      ++outcome.skipped;
  }
  transaction.Commit();
  return outcome;
}
