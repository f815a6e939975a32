// Many clients on one PostgreSQL server, each refreshing the status of its system every 10 s as
// the main window does, staggered over the interval: each client has its own connection, opened
// and used on one thread of a pool (the loops are shared by --threads threads, a client's
// connection staying on its thread). Prints the server's CPU time per refresh (the backends'
// user and system time from /proc/<pid>/stat over the measured window) and the refresh times
// (median, 99th percentile), for each client count.
//   bench_clients_per_server [--clients 100,1000] [--seconds 30] [--threads 16] [--events N]
// The systems' history holds N handled alarm messages (20,000 unless told), which the messages
// check scans for a pending one.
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

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kInterval = std::chrono::seconds(10);
constexpr int kSystems = 20;
constexpr int kWarmUpRefreshes = 6;

// User plus system time of a process so far, in seconds.
double CpuSeconds(qint64 pid) {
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

void Measure(const ScratchDatabase& scratch, int clients, int threads, int seconds) {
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
        for (int w = 0; w < kWarmUpRefreshes; ++w) BuildStatusView(c.db, c.serial);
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
          BuildStatusView(next->db, next->serial);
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
  measuring = true;
  std::this_thread::sleep_until(end - std::chrono::milliseconds(200));
  measuring = false;
  const double cpuAfter = cpu();
  finished = true;
  for (std::thread& t : pool) t.join();
  const size_t refreshes = results.refreshMs.size() - counted;
  std::printf(
      "%4d clients (%d threads, %d s): %zu refreshes, server CPU %.3f ms per refresh, refresh "
      "median %.1f ms, p99 %.1f ms, worst %.1f ms; start late by p99 %.1f ms; %d failed\n",
      clients, threads, seconds, refreshes,
      refreshes ? (cpuAfter - cpuBefore) * 1000.0 / double(refreshes) : 0.0,
      Percentile(results.refreshMs, 0.5), Percentile(results.refreshMs, 0.99),
      Percentile(results.refreshMs, 1.0), Percentile(results.lateMs, 0.99),
      results.failures.load());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QList<int> counts{100, 1000};
  int seconds = 30;
  int threads = 16;
  int events = 20000;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == u"--clients") {
      counts.clear();
      for (const QString& n : args[i + 1].split(u',')) counts << std::max(1, n.toInt());
    }
    if (args[i] == u"--seconds") seconds = std::max(1, args[i + 1].toInt());
    if (args[i] == u"--threads") threads = std::max(1, args[i + 1].toInt());
    if (args[i] == u"--events") events = std::max(0, args[i + 1].toInt());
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
    const Rows limit = scratch.Db().SelectRows(
        QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'max_connections'"));
    const int allowed = limit.Text(0, 0).toInt();
    for (int clients : counts) {
      if (clients + 10 > allowed) {
        std::printf("%4d clients: not measured, the server allows %d connections\n", clients,
                    allowed);
        continue;
      }
      Measure(scratch, clients, std::min(threads, clients), seconds);
    }
  } catch (const DbError& e) {
    std::fprintf(stderr, "database error %d: %s\n", e.Number(), e.what());
    return 1;
  }
  return 0;
}
