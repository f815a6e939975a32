#include "events/EventMarks.h"

#include <QStringBuilder>
#include <algorithm>
#include <map>
#include <optional>

namespace {

// Consecutive sequence numbers of one system. A listed month of a system is mostly such runs, and
// SQLite walks a run along the key's index instead of looking each key up.
struct Run {
  qint32 first = 0;
  qint32 last = 0;

  qint64 Length() const { return qint64(last) - first + 1; }
};

struct SystemRuns {
  QString serial;
  std::vector<Run> runs;
};

// The sequences sorted, each once, as runs.
std::vector<Run> RunsOf(std::vector<qint32> sequences) {
  std::sort(sequences.begin(), sequences.end());
  sequences.erase(std::unique(sequences.begin(), sequences.end()), sequences.end());
  std::vector<Run> runs;
  for (const qint32 sequence : sequences) {
    if (!runs.empty() && qint64(runs.back().last) + 1 == sequence)
      runs.back().last = sequence;
    else
      runs.push_back({sequence, sequence});
  }
  return runs;
}

// PostgreSQL takes the keys of a system as one bound array, one statement per system. Each
// execution is planned for the array it is given: the generic plan a prepared statement falls
// back to after five executions knows nothing of the array, and filtered the system's rows
// through it key by key (140 ms for a thousand keys instead of 40).
const QString kUpdateArray = QStringLiteral(
    "UPDATE Events_1 SET Event_Ack=? WHERE Event_SyI_Serialnumber=? "
    "AND Event_SystemEventSN=ANY(CAST(? AS INTEGER[]))");

QString ArrayOf(const std::vector<Run>& runs) {
  qint64 keys = 0;
  for (const Run& run : runs) keys += run.Length();
  QString array;
  array.reserve(qsizetype(keys) * 8 + 2);
  for (const Run& run : runs)
    for (qint64 sequence = run.first; sequence <= run.last; ++sequence) {
      array += array.isEmpty() ? u'{' : u',';
      array += QString::number(sequence);
    }
  return array + u'}';
}

qint64 UpdateByArrays(const Database& db, const std::vector<SystemRuns>& systems, int value) {
  std::vector<QString> arrays;
  arrays.reserve(systems.size());
  for (const SystemRuns& system : systems) arrays.push_back(ArrayOf(system.runs));
  // Prepared before the transaction so that, on a failure, the rollback comes before the
  // statement is freed: an aborted transaction refuses to free it.
  Statement update(db, kUpdateArray);
  Transaction transaction(db);
  db.Execute(QStringLiteral("SET LOCAL plan_cache_mode = force_custom_plan"));
  qint64 written = 0;
  for (std::size_t i = 0; i < systems.size(); ++i)
    written += update.Run({value, systems[i].serial, arrays[i]});
  transaction.Commit();
  return written;
}

// Elsewhere each value is bound on its own: a run long enough is one range, the keys of shorter
// ones are listed, as many to a statement as SQLite binds in its older builds (999, two of them
// the mark and the serial; Oracle lists at most 1,000). A list that is not full is completed with
// NULL, which matches no row, so that one statement serves every list.
constexpr qint64 kShortestRange = 8;
constexpr int kListKeysPerStatement = 997;

const QString kUpdateHead = QStringLiteral(
    "UPDATE Events_1 SET Event_Ack=? WHERE Event_SyI_Serialnumber=? AND Event_SystemEventSN");

QString ListUpdate() {
  QString sql = kUpdateHead % QStringLiteral(" IN (");
  for (int i = 0; i < kListKeysPerStatement; ++i) sql += i == 0 ? u"?" : u",?";
  return sql + u')';
}

qint64 UpdateRunsByStatements(const Database& db, const std::vector<SystemRuns>& systems,
                              int value) {
  const auto isRange = [](const Run& run) { return run.Length() >= kShortestRange; };
  bool ranges = false, lists = false;
  for (const SystemRuns& system : systems)
    for (const Run& run : system.runs) (isRange(run) ? ranges : lists) = true;

  // Prepared before the transaction, as above.
  std::optional<Statement> rangeUpdate, listUpdate;
  if (ranges) rangeUpdate.emplace(db, kUpdateHead % QStringLiteral(" BETWEEN ? AND ?"));
  if (lists) listUpdate.emplace(db, ListUpdate());
  // The write lock is taken at once: a plain BEGIN on SQLite would fail at the first update
  // while another client writes, instead of waiting for it.
  Transaction transaction(db, TransactionStart::Immediate);
  qint64 written = 0;
  for (const SystemRuns& system : systems) {
    Values list;
    const auto flush = [&] {
      while (list.size() < 2 + kListKeysPerStatement) list << QVariant();
      written += listUpdate->Run(list);
      list.clear();
    };
    for (const Run& run : system.runs) {
      if (isRange(run)) {
        written += rangeUpdate->Run({value, system.serial, run.first, run.last});
        continue;
      }
      for (qint64 sequence = run.first; sequence <= run.last; ++sequence) {
        if (list.isEmpty()) list << value << system.serial;
        list << qint32(sequence);
        if (list.size() == 2 + kListKeysPerStatement) flush();
      }
    }
    if (!list.isEmpty()) flush();
  }
  transaction.Commit();
  return written;
}

}  // namespace

ReadMark MarkFor(ListedEvents listed) {
  return listed == ListedEvents::NewOnly ? ReadMark::Read : ReadMark::New;
}

MarkOutcome MarkEvents(const Database& db, const QStringList& serials,
                       const std::vector<EventRowKey>& keys, ReadMark mark) {
  MarkOutcome outcome;
  // By serial, each key once.
  std::map<QString, std::vector<qint32>> bySerial;
  for (const EventRowKey& key : keys) {
    if (!key.sequence || key.systemIndex < 0 || key.systemIndex >= serials.size()) {
      ++outcome.skipped;
      continue;
    }
    bySerial[serials[key.systemIndex]].push_back(*key.sequence);
  }
  if (bySerial.empty()) return outcome;
  std::vector<SystemRuns> systems;
  qint64 unique = 0;
  for (auto& [serial, sequences] : bySerial) {
    const SystemRuns& system =
        systems.emplace_back(SystemRuns{serial, RunsOf(std::move(sequences))});
    for (const Run& run : system.runs) unique += run.Length();
  }

  const int value = static_cast<int>(mark);
  const qint64 written = db.GetDialect() == Dialect::Postgres
                             ? UpdateByArrays(db, systems, value)
                             : UpdateRunsByStatements(db, systems, value);
  outcome.marked += int(written);
  outcome.skipped += int(unique - written);
  return outcome;
}
