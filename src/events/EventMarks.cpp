#include "events/EventMarks.h"

#include <QStringBuilder>
#include <algorithm>
#include <map>

namespace {

// How many keys one statement names. PostgreSQL takes them as one bound array; elsewhere each key
// is a value of its own, and SQLite binds at most 999 values in a statement (the limit of its
// older builds; Oracle lists at most 1,000), two of which are the mark and the serial.
constexpr std::size_t kArrayKeysPerStatement = 1000;
constexpr std::size_t kListKeysPerStatement = 997;

const QString kUpdateHead = QStringLiteral(
    "UPDATE Events_1 SET Event_Ack=? WHERE Event_SyI_Serialnumber=? AND Event_SystemEventSN");

QString ArrayUpdate() {
  return kUpdateHead % QStringLiteral("=ANY(CAST(? AS INTEGER[]))");
}

QString ListUpdate(std::size_t count) {
  QString sql = kUpdateHead % QStringLiteral(" IN (");
  sql.reserve(sql.size() + qsizetype(count) * 2 + 1);
  for (std::size_t i = 0; i < count; ++i) sql += i == 0 ? u"?" : u",?";
  return sql + u')';
}

// The keys of one system that one statement names.
struct Chunk {
  QString serial;
  std::vector<qint32> sequences;
};

}  // namespace

ReadMark MarkFor(ListedEvents listed) {
  return listed == ListedEvents::NewOnly ? ReadMark::Read : ReadMark::New;
}

MarkOutcome MarkEvents(const Database& db, const QStringList& serials,
                       const std::vector<EventRowKey>& keys, ReadMark mark) {
  MarkOutcome outcome;
  if (keys.empty()) return outcome;
  const bool asArray = db.GetDialect() == Dialect::Postgres;
  const std::size_t perStatement = asArray ? kArrayKeysPerStatement : kListKeysPerStatement;

  // By system, each key once.
  std::map<qint16, std::vector<qint32>> bySystem;
  for (const EventRowKey& key : keys) {
    if (!key.sequence || key.systemIndex < 0 || key.systemIndex >= serials.size()) {
      ++outcome.skipped;
      continue;
    }
    bySystem[key.systemIndex].push_back(*key.sequence);
  }
  std::vector<Chunk> chunks;
  for (auto& [system, sequences] : bySystem) {
    std::sort(sequences.begin(), sequences.end());
    sequences.erase(std::unique(sequences.begin(), sequences.end()), sequences.end());
    for (std::size_t at = 0; at < sequences.size(); at += perStatement) {
      const auto from = sequences.begin() + std::ptrdiff_t(at);
      const auto to =
          sequences.begin() + std::ptrdiff_t(std::min(at + perStatement, sequences.size()));
      chunks.push_back({serials[system], std::vector<qint32>(from, to)});
    }
  }
  if (chunks.empty()) return outcome;

  // Prepared before the transaction so that, on a failure, the rollback comes before the
  // statements are freed (an aborted PostgreSQL transaction refuses to free them). A list names
  // its keys one by one: one statement per length met.
  std::map<std::size_t, Statement> updates;
  for (const Chunk& chunk : chunks) {
    const std::size_t length = asArray ? 0 : chunk.sequences.size();
    if (!updates.contains(length))
      updates.try_emplace(length, db, asArray ? ArrayUpdate() : ListUpdate(length));
  }
  // The write lock is taken at once: a plain BEGIN on SQLite would fail at the first update
  // while another client writes, instead of waiting for it.
  Transaction transaction(db, TransactionStart::Immediate);
  const int value = static_cast<int>(mark);
  for (const Chunk& chunk : chunks) {
    Values values{value, chunk.serial};
    if (asArray) {
      QString array;
      array.reserve(qsizetype(chunk.sequences.size()) * 8 + 2);
      array += u'{';
      for (std::size_t i = 0; i < chunk.sequences.size(); ++i) {
        if (i > 0) array += u',';
        array += QString::number(chunk.sequences[i]);
      }
      array += u'}';
      values << array;
    } else {
      for (const qint32 sequence : chunk.sequences) values << sequence;
    }
    const qint64 written = updates.at(asArray ? 0 : chunk.sequences.size()).Run(values);
    outcome.marked += int(written);
    outcome.skipped += int(chunk.sequences.size()) - int(written);
  }
  transaction.Commit();
  return outcome;
}
