/*
 * Creates the tables and fills them with a demo network in two passes inside one transaction. The
 * first pass plans: it builds the events of the systems that keep logs and decides how many
 * records their points get. The second writes a system's records, then its rows, which need the
 * counts and last values from the steps before, then its events. Random streams are derived from
 * the seed, the part of the work and the system or point, and the summary is added up along the
 * way.
 */
#include "demo-db/DemoGenerator.h"

#include <QElapsedTimer>
#include <algorithm>

#include "data/SchemaScripts.h"
#include "demo-db/DemoHistory.h"
#include "demo-db/DemoNetwork.h"
#include "demo-db/PointRecords.h"
#include "demo-db/SystemRows.h"

namespace {

// The parts of the work that draw from their own random streams.
enum Part : quint64 { kHistoryPart = 1, kRowsPart = 2, kRecordsPart = 3 };

struct SystemPlan {
  std::vector<HistoryEvent> events;
  std::map<qint16, RecordPlan> records;
};

// Reports only when another tenth of the planned rows is reached, however small the written
// batches are: 250 of 1000 rows give tenth 2, shown as 20%.
class RecordsProgress {
 public:
  RecordsProgress(qint64 total, const std::function<void(const QString&)>& progress)
      : total_(total), progress_(progress) {
    timer_.start();
  }

  void Written(qint64 rows) {
    done_ += rows;
    const int tenth = total_ > 0 ? static_cast<int>(done_ * 10 / total_) : 10;
    if (tenth == shownTenth_) return;
    shownTenth_ = tenth;
    progress_(QStringLiteral("records: %1% (%2 of %3 rows, %4 rows/s)")
                  .arg(tenth * 10)
                  .arg(done_)
                  .arg(total_)
                  .arg(qRound64(done_ / std::max(Seconds(), 0.001))));
  }

  double Seconds() const { return timer_.nsecsElapsed() / 1e9; }

 private:
  qint64 total_;
  qint64 done_ = 0;
  int shownTenth_ = 0;
  // Held by reference, so the caller's function must outlive this object.
  const std::function<void(const QString&)>& progress_;
  QElapsedTimer timer_;
};

}  // namespace

GeneratorSummary GenerateDemo(const Database& db, const GeneratorOptions& options,
                              const std::function<void(const QString&)>& progress) {
  const std::vector<DemoSystem> network =
      options.systems > 0 ? NetworkOfSize(options.systems) : DemoNetwork();
  GeneratorSummary summary;
  Transaction transaction(db, TransactionStart::Immediate);
  db.ExecuteScript(SchemaScript(db.GetDialect()));

  // Plan first: the counters of a system's row depend on how much of its logs is stored.
  std::vector<SystemPlan> plans(network.size());
  qint64 totalRecords = 0;
  for (size_t i = 0; i < network.size(); ++i) {
    const DemoSystem& s = network[i];
    // Such a system keeps an empty plan: the second pass writes its rows with zero counts and no
    // last values.
    if (!s.keepsLogs) continue;
    // A system silent for 90 minutes has logs that end 90 minutes before now.
    const Moment end = options.now.addSecs(-60LL * s.silentMinutes);
    DemoRandom random = StreamOf(options.seed, kHistoryPart, i);
    plans[i].events =
        EventHistory(s, end.addMonths(-options.eventMonths), end, options.now, random);
    for (const DemoPoint& p : s.points) {
      const RecordPlan plan = PlanRecords(p, end, options.recordsDays);
      // A point without records gets no plan entry and so is missing from the counts and last
      // values too.
      if (plan.count == 0) continue;
      plans[i].records[p.number] = plan;
      totalRecords += plan.count;
    }
  }

  RecordsProgress recordsProgress(totalRecords, progress);
  for (size_t i = 0; i < network.size(); ++i) {
    const DemoSystem& s = network[i];
    StoredCounts counts;
    counts.events = static_cast<qint64>(plans[i].events.size());
    std::map<qint16, double> lastValues;
    for (const auto& [number, plan] : plans[i].records) {
      counts.records[number] = plan.count;
      // Copied into the lambda: clang (the tidy check) cannot capture a structured binding yet.
      const auto point = std::find_if(s.points.begin(), s.points.end(),
                                      [n = number](const DemoPoint& p) { return p.number == n; });
      // Point 7 of the system at index 2 gets piece 207; the streams stay apart as long as point
      // numbers are below 100.
      DemoRandom random =
          StreamOf(options.seed, kRecordsPart, i * 100 + static_cast<quint64>(number));
      const auto last = WritePointRecords(db, s.serial, *point, plan, random,
                                          [&](qint64 rows) { recordsProgress.Written(rows); });
      if (last) lastValues[number] = *last;
      summary.records += plan.count;
    }
    DemoRandom random = StreamOf(options.seed, kRowsPart, i);
    // Comes after the records, because the last values are known only once those are written.
    WriteSystemRows(db, s, counts, lastValues, options.now, random);
    WriteEvents(db, s.serial, plans[i].events);
    ++summary.systems;
    summary.points += static_cast<qint64>(s.points.size());
    summary.events += counts.events;
    summary.messages += static_cast<qint64>(s.pointMessages.size() + s.powerMessages.size());
    progress(QStringLiteral("system %1: %2 points, %3 events")
                 .arg(s.serial)
                 .arg(s.points.size())
                 .arg(counts.events));
  }
  summary.recordSeconds = recordsProgress.Seconds();
  progress(QStringLiteral("committing"));
  transaction.Commit();
  return summary;
}
