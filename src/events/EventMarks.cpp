#include "events/EventMarks.h"

#include <QStringBuilder>
#include <algorithm>
#include <map>
#include <optional>

namespace {

// Consecutive sequence numbers of one system. A listed month of a system is mostly such runs, and
// the engine walks a run along its index instead of looking each key up.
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

// PostgreSQL takes every run of every system in one statement, as three bound arrays: one round
// trip whatever the selection, and a plan that is a range scan of the key per run however many
// runs there are.
const QString kUpdateRuns = QStringLiteral(
    "UPDATE Events_1 SET Event_Ack=? FROM unnest(CAST(? AS VARCHAR[]), CAST(? AS INTEGER[]), "
    "CAST(? AS INTEGER[])) AS Runs(run_serial, run_first, run_last) "
    "WHERE Event_SyI_Serialnumber=Runs.run_serial "
    "AND Event_SystemEventSN BETWEEN Runs.run_first AND Runs.run_last");

// An element of an array literal, quoted: a serial may hold any character.
QString ArrayElement(const QString& text) {
  QString quoted = text;
  quoted.replace(u'\\', QStringLiteral("\\\\"));
  quoted.replace(u'"', QStringLiteral("\\\""));
  return u'"' % quoted % u'"';
}

qint64 UpdateRunsAtOnce(const Database& db, const std::vector<SystemRuns>& systems, int value) {
  QString serials, firsts, lasts;
  for (const SystemRuns& system : systems) {
    const QString serial = ArrayElement(system.serial);
    for (const Run& run : system.runs) {
      const QChar separator = serials.isEmpty() ? u'{' : u',';
      serials += separator % serial;
      firsts += separator % QString::number(run.first);
      lasts += separator % QString::number(run.last);
    }
  }
  // Prepared before the transaction so that, on a failure, the rollback comes before the
  // statement is freed: an aborted transaction refuses to free it.
  Statement update(db, kUpdateRuns);
  Transaction transaction(db);
  // With thousands of runs the planner's guess of the rows passes the compiling threshold, and
  // compiling the plan takes longer than the whole scan it would speed up.
  db.Execute(QStringLiteral("SET LOCAL jit = off"));
  const qint64 written = update.Run({value, serials + u'}', firsts + u'}', lasts + u'}'});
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
                             ? UpdateRunsAtOnce(db, systems, value)
                             : UpdateRunsByStatements(db, systems, value);
  outcome.marked += int(written);
  outcome.skipped += int(unique - written);
  return outcome;
}
