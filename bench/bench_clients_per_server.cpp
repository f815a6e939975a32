// Many clients on one PostgreSQL server, each refreshing the status of its system every 10 s as
// the main window does, staggered over the interval: each client has its own connection, opened
// and used on one thread of a pool (the loops are shared by --threads threads, a client's
// connection staying on its thread). Prints the server's CPU time per refresh (the backends'
// user and system time from /proc/<pid>/stat over the measured window) and the refresh times
// (median, 99th percentile), for each client count. Each count is measured twice: the status
// refresh alone (as a system change or the end of a command runs it), and the timer's tick, at
// which the program also has the network watch take its look over all systems.
//   bench_clients_per_server [--clients 100,1000] [--seconds 30] [--threads 16] [--events N]
//                            [--ticks refresh,tick,floor]
// The systems' history holds N handled alarm messages (20,000 unless told), among which the
// messages check looks for a pending one.
// When the server has pg_stat_statements loaded (shared_preload_libraries), each measured window
// also prints the server's time per statement: calls per refresh, execution and planning time per
// call, and how many calls were planned afresh.
// The server is SENTARIX_TEST_PG; it must allow the connections, for example
//   SENTARIX_PG_OPTIONS="-c max_connections=1100" scripts/pg-scratch start build/pg-many
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "StatusBenchData.h"
#include "data/Database.h"
#include "status/StatusRefresh.h"
#include "support/TestDatabases.h"
#include "watch/NetworkLook.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kInterval = std::chrono::seconds(10);
constexpr int kSystems = 20;
constexpr int kWarmUpRefreshes = 6;

// The CPU time of a process so far, in seconds: the scheduler's own count in nanoseconds where
// the kernel gives it, else user plus system time in clock ticks, which are too coarse for a
// backend that runs a fraction of a millisecond every 10 s.
double CpuSeconds(qint64 pid) {
  QFile schedstat(QStringLiteral("/proc/%1/schedstat").arg(pid));
  if (schedstat.open(QIODevice::ReadOnly)) {
    const QList<QByteArray> fields = schedstat.readAll().split(' ');
    bool ok = false;
    const double ns = fields.value(0).toDouble(&ok);
    if (ok && ns > 0) return ns / 1e9;
  }
  QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = file.readAll();
  // The fields after the command name, which is in parentheses and may hold spaces.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return 0;
  return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, size_t(p * double(values.size())));
  return values[index];
}

// What one client runs each time it is due.
// `Floor`: one statement that reads the system's row and nothing else, the least any refresh
// costs the server.
enum class Work { Refresh, Tick, Floor };

const char* WorkName(Work work) {
  switch (work) {
    case Work::Refresh:
      return "status refresh";
    case Work::Tick:
      return "tick (refresh + watch's look)";
    case Work::Floor:
      return "floor (one statement)";
  }
  return "";
}

void RunOnce(const Database& db, const QString& serial, Work work) {
  if (work == Work::Floor) {
    db.Exists(QStringLiteral("SELECT SyI_Online FROM Systems_Info WHERE SyI_Serialnumber=?"),
              {serial});
    return;
  }
  BuildStatusView(db, serial);
  if (work == Work::Tick) ReadNetworkLook(db);
}

// pg_stat_statements in the scratch database, when the server has it loaded.
bool StatementStatsAvailable(const Database& db) {
  try {
    db.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_stat_statements"));
    db.SelectRows(QStringLiteral("SELECT pg_stat_statements_reset()"));
    return true;
  } catch (const DbError&) {
    return false;
  }
}

void ResetStatementStats(const Database& db) {
  db.SelectRows(QStringLiteral("SELECT pg_stat_statements_reset()"));
}

// The statements of this database by total server time, per refresh.
void PrintStatementStats(const Database& db, size_t refreshes) {
  const Rows rows = db.SelectRows(QStringLiteral(
      "SELECT calls, total_exec_time, total_plan_time, plans, query FROM pg_stat_statements "
      "WHERE dbid = (SELECT oid FROM pg_database WHERE datname = current_database()) "
      "AND calls > 0"));
  struct Line {
    double calls, execMs, planMs, plans;
    QString query;
  };
  std::vector<Line> lines;
  for (int r = 0; r < rows.Count(); ++r) {
    const QString query = rows.Text(r, 4).simplified();
    if (query.contains(u"pg_stat_statements") || query.contains(u"pg_backend_pid")) continue;
    lines.push_back({rows.Double(r, 0).value_or(0), rows.Double(r, 1).value_or(0),
                     rows.Double(r, 2).value_or(0), rows.Double(r, 3).value_or(0), query});
  }
  std::sort(lines.begin(), lines.end(),
            [](const Line& a, const Line& b) { return a.execMs + a.planMs > b.execMs + b.planMs; });
  double total = 0;
  for (const Line& l : lines) total += l.execMs + l.planMs;
  std::printf("     server time per refresh %.3f ms in statements:\n",
              refreshes ? total / double(refreshes) : 0.0);
  for (const Line& l : lines) {
    if (l.calls < double(refreshes) / 10) continue;  // the warm-up's and the set-up's
    std::printf("     %5.2f calls/refresh  exec %7.1f us  plan %6.1f us  planned %5.1f%%  %s\n",
                refreshes ? l.calls / double(refreshes) : 0.0, l.execMs * 1000.0 / l.calls,
                l.planMs * 1000.0 / l.calls, l.plans * 100.0 / l.calls,
                qPrintable(l.query.left(110)));
  }
}

// Waits for the backends of an earlier measurement to leave, so that this one can connect.
void AwaitFreeConnections(const Database& db, int wanted, int allowed) {
  for (int i = 0; i < 300; ++i) {
    const Rows open = db.SelectRows(QStringLiteral("SELECT count(*) AS n FROM pg_stat_activity"));
    if (open.Int(0, 0).value_or(0) + wanted + 10 <= allowed) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

struct Client {
  Database db;
  QString serial;
  qint64 backend = 0;
  Clock::time_point due;
};

struct Results {
  std::mutex mutex;
  std::vector<double> refreshMs;
  std::vector<double> lateMs;
  std::atomic<int> failures{0};
};

void Measure(const ScratchDatabase& scratch, int clients, int threads, int seconds, Work work,
             bool statementStats) {
  std::vector<qint64> backends(size_t(clients), 0);
  Results results;
  std::atomic<int> ready{0};
  std::atomic<bool> measuring{false};
  std::atomic<bool> finished{false};
  // Set once every client is open, before `go`.
  Clock::time_point start, end;
  std::atomic<bool> go{false};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      std::vector<Client> mine;
      for (int i = t; i < clients; i += threads) {
        Client c;
        c.db = Database::Open(scratch.Form(), scratch.Password(),
                              QStringLiteral("client_%1_%2").arg(clients).arg(i));
        c.serial = i % kSystems == 0 ? QStringLiteral("BENCH-001")
                                     : QStringLiteral("OTHER-%1").arg(i % kSystems);
        const Rows pid = c.db.SelectRows(QStringLiteral("SELECT pg_backend_pid() AS pid"));
        c.backend = pid.Int(0, 0).value_or(0);
        backends[size_t(i)] = c.backend;
        // A client runs for hours: its statements are prepared, and the server has settled on
        // their plans (PostgreSQL plans the first five executions of each afresh).
        for (int w = 0; w < kWarmUpRefreshes; ++w) RunOnce(c.db, c.serial, work);
        c.due = kInterval * i / clients + Clock::time_point();
        mine.push_back(std::move(c));
      }
      ++ready;
      while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // Staggered over one interval from the start.
      for (Client& c : mine) c.due = start + c.due.time_since_epoch();
      while (true) {
        auto next = std::min_element(mine.begin(), mine.end(),
                                     [](const auto& a, const auto& b) { return a.due < b.due; });
        if (next == mine.end() || next->due >= end) break;
        std::this_thread::sleep_until(next->due);
        const Clock::time_point begun = Clock::now();
        try {
          RunOnce(next->db, next->serial, work);
        } catch (const DbError&) {
          ++results.failures;
        }
        const Clock::time_point done = Clock::now();
        if (measuring) {
          std::lock_guard lock(results.mutex);
          results.refreshMs.push_back(
              std::chrono::duration<double, std::milli>(done - begun).count());
          results.lateMs.push_back(
              std::chrono::duration<double, std::milli>(begun - next->due).count());
        }
        // The next refresh comes an interval after this one ended.
        next->due = done + kInterval;
      }
      // The backends stay until their CPU time is read.
      while (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      for (Client& c : mine) c.db.Close();
    });
  }
  while (ready < threads) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  start = Clock::now() + std::chrono::milliseconds(100);
  end = start + kInterval + std::chrono::seconds(seconds);
  go = true;
  // One interval to settle into the staggered rhythm, then the measured window.
  std::this_thread::sleep_until(start + kInterval);
  auto cpu = [&] {
    double sum = 0;
    for (qint64 pid : backends) sum += CpuSeconds(pid);
    return sum;
  };
  const double cpuBefore = cpu();
  size_t counted = 0;
  {
    std::lock_guard lock(results.mutex);
    counted = results.refreshMs.size();
  }
  if (statementStats) ResetStatementStats(scratch.Db());
  measuring = true;
  std::this_thread::sleep_until(end - std::chrono::milliseconds(200));
  measuring = false;
  const double cpuAfter = cpu();
  finished = true;
  for (std::thread& t : pool) t.join();
  const size_t refreshes = results.refreshMs.size() - counted;
  std::printf(
      "%s, %4d clients (%d threads, %d s): %zu refreshes, server CPU %.3f ms per refresh, refresh "
      "median %.1f ms, p99 %.1f ms, worst %.1f ms; start late by p99 %.1f ms; %d failed\n",
      WorkName(work), clients, threads, seconds, refreshes,
      refreshes ? (cpuAfter - cpuBefore) * 1000.0 / double(refreshes) : 0.0,
      Percentile(results.refreshMs, 0.5), Percentile(results.refreshMs, 0.99),
      Percentile(results.refreshMs, 1.0), Percentile(results.lateMs, 0.99),
      results.failures.load());
  if (statementStats) PrintStatementStats(scratch.Db(), refreshes);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QList<int> counts{100, 1000};
  int seconds = 30;
  int threads = 16;
  int events = 20000;
  std::vector<Work> works{Work::Refresh, Work::Tick};
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == u"--clients") {
      counts.clear();
      for (const QString& n : args[i + 1].split(u',')) counts << std::max(1, n.toInt());
    }
    if (args[i] == u"--seconds") seconds = std::max(1, args[i + 1].toInt());
    if (args[i] == u"--threads") threads = std::max(1, args[i + 1].toInt());
    if (args[i] == u"--events") events = std::max(0, args[i + 1].toInt());
    if (args[i] == u"--ticks") {
      works.clear();
      for (const QString& w : args[i + 1].split(u','))
        works.push_back(w == u"tick" ? Work::Tick : w == u"floor" ? Work::Floor : Work::Refresh);
    }
  }
  if (!TestEngines().contains(Dialect::Postgres)) {
    std::printf("not measured: SENTARIX_TEST_PG names no server\n");
    return 0;
  }
  try {
    ScratchDatabase scratch(Dialect::Postgres);
    StatusBenchSystems shape;
    shape.systems = kSystems;
    shape.events = events;
    FillStatusBenchSystems(scratch.Db(), shape);
    // The new rows vacuumed and analysed now, before the clients prepare their statements: the
    // server's own vacuum of them later changes the tables' statistics, and every client then
    // plans its statements again in the middle of a measurement.
    scratch.Db().Execute(QStringLiteral("VACUUM ANALYZE"));
    const Rows limit = scratch.Db().SelectRows(
        QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'max_connections'"));
    const int allowed = limit.Text(0, 0).toInt();
    {
      const StatusView view = BuildStatusView(scratch.Db(), shape.serial);
      std::printf("%d systems of %zu points and %zu power inputs each, %d handled messages\n",
                  shape.systems, view.pointRows.size(), view.powerRows.size(), events);
    }
    const bool statementStats = StatementStatsAvailable(scratch.Db());
    for (int clients : counts) {
      if (clients + 10 > allowed) {
        std::printf("%4d clients: not measured, the server allows %d connections\n", clients,
                    allowed);
        continue;
      }
      for (Work work : works) {
        AwaitFreeConnections(scratch.Db(), clients, allowed);
        Measure(scratch, clients, std::min(threads, clients), seconds, work, statementStats);
      }
    }
  } catch (const DbError& e) {
    std::fprintf(stderr, "database error %d: %s\n", e.Number(), e.what());
    return 1;
  }
  return 0;
}
