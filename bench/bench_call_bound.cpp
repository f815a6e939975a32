// What watching every PostgreSQL call against its bound costs: the same rows walked with the
// watch (the program's connections) and without it (a bound of 0), and a loop of small
// statements, as a refresh runs them. Needs SENTARIX_TEST_PG (scripts/pg-scratch).
//   bench_call_bound [--rows N] [--statements N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "data/Database.h"

namespace {

double WalkMs(const Database& db, int rows) {
  QElapsedTimer timer;
  timer.start();
  Query q = db.Select(
      QStringLiteral("SELECT g, g * 0.5 AS v FROM generate_series(1, %1) AS g").arg(rows));
  const int v = q.Column(u"v");
  double sum = 0;
  while (q.Next()) sum += q.Double(v).value_or(0);
  if (sum < 0) std::printf("?\n");
  return timer.nsecsElapsed() / 1e6;
}

double StatementsMs(const Database& db, int statements) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < statements; ++i) db.Exists(QStringLiteral("SELECT 1 WHERE 1 = ?"), {1});
  return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  int rows = 525600;
  int statements = 2000;
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == u"--rows") rows = args[i + 1].toInt();
    if (args[i] == u"--statements") statements = args[i + 1].toInt();
  }
  const QString keywords = qEnvironmentVariable("SENTARIX_TEST_PG");
  if (keywords.isEmpty()) {
    std::printf("PostgreSQL not measured: SENTARIX_TEST_PG names no server\n");
    return 0;
  }
  QString password;
  ConnectionForm watched = PostgresForm(keywords, &password);
  ConnectionForm unwatched = watched;
  unwatched.callBoundMs = 0;
  Database a = Database::Open(watched, password, QStringLiteral("watched"));
  Database b = Database::Open(unwatched, password, QStringLiteral("unwatched"));
  // Warm both, then alternate so that neither profits from the other's cache.
  WalkMs(a, 1000);
  WalkMs(b, 1000);
  double walkA = 0, walkB = 0, stA = 0, stB = 0;
  constexpr int kRounds = 3;
  for (int r = 0; r < kRounds; ++r) {
    walkA += WalkMs(a, rows);
    walkB += WalkMs(b, rows);
    stA += StatementsMs(a, statements);
    stB += StatementsMs(b, statements);
  }
  std::printf("walking %d rows: %.1f ms watched, %.1f ms unwatched (mean of %d)\n", rows,
              walkA / kRounds, walkB / kRounds, kRounds);
  std::printf("%d small statements: %.1f ms watched, %.1f ms unwatched (mean of %d)\n", statements,
              stA / kRounds, stB / kRounds, kRounds);
  a.Close();
  b.Close();
  return 0;
}
