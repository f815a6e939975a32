// Builds a database with a 20-point, 4-input connected system among others that carry a history
// of handled alarm messages, then times BuildStatusView on it: the mean and the worst of many
// refreshes per engine. The messages check finds nothing pending, so every query of the refresh
// runs, the scans of the event tables included.
//   bench_status_refresh [--runs N] [--events N]
// PostgreSQL is measured too when SENTARIX_TEST_PG names a server (scripts/pg-scratch).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "data/Database.h"
#include "status/StatusRefresh.h"
#include "support/TestDatabases.h"

namespace {

const QString kSerial = QStringLiteral("BENCH-001");
constexpr int kPoints = 20;
constexpr int kPowerInputs = 4;
constexpr int kOtherSystems = 9;

void Fill(const Database& db, int events) {
  Transaction t(db);
  Statement system(db, QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, "
                                      "SyI_Locationnumber, SyI_Systemname, SyI_Used, SyI_Online, "
                                      "SyI_Softver) VALUES (?, ?, ?, 1, 1, '1.22')"));
  Statement state(db,
                  QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_SyI_Serialnumber, "
                                 "SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc) "
                                 "VALUES (?, 2, 0, ?)"));
  Statement point(db, QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, "
                                     "SeI_Sensornumber, SeI_Sensortype, SeI_Sensorname, SeI_Used, "
                                     "SeI_Minlimit, SeI_Maxlimit, SeI_Minlimitused, "
                                     "SeI_Maxlimitused) VALUES (?, ?, ?, ?, 1, 2, 8, 1, 1)"));
  Statement pointState(db, QStringLiteral("INSERT INTO Sensors_Current_Condition "
                                          "(SeCC_SyI_Serialnumber, SeCC_Sensornumber, "
                                          "SeCC_Currvalue, SeCC_Outofbounds, SeCC_Alarmcondition, "
                                          "SeCC_Notpowered) VALUES (?, ?, ?, ?, 0, 0)"));
  Statement power(db,
                  QStringLiteral("INSERT INTO Powermonitoring_Info (PmI_SyI_Serialnumber, "
                                 "PmI_Powernumber, PmI_Powername, PmI_Used) VALUES (?, ?, ?, 1)"));
  Statement powerState(db,
                       QStringLiteral("INSERT INTO Powermonitoring_Current_Condit "
                                      "(PmCC_SyI_Serialnumber, PmCC_Powernumber, "
                                      "PmCC_Powerfault, PmCC_Powercondition) VALUES (?, ?, 0, 0)"));
  Statement pointEvent(db, QStringLiteral("INSERT INTO Sensors_Events (SeE_SyI_Serialnumber, "
                                          "SeE_Sensornumber, SeE_Eventnumber, SeE_Eventtype, "
                                          "SeE_Recipients) VALUES (?, ?, ?, 1, 0)"));
  Statement powerEvent(db, QStringLiteral("INSERT INTO Powermonitoring_Events "
                                          "(PmE_SyI_Serialnumber, PmE_Eventnumber, "
                                          "PmE_Eventpowercondition, PmE_Recipients) "
                                          "VALUES (?, ?, 1, 0)"));
  const Moment clock = MakeMoment(2024, 3, 5, 15, 7);
  for (int s = 0; s <= kOtherSystems; ++s) {
    const QString serial = s == 0 ? kSerial : QStringLiteral("OTHER-%1").arg(s);
    system.Run({serial, s + 1, QStringLiteral("ΣΥΣΤΗΜΑ %1").arg(s)});
    state.Run({serial, clock});
    for (int n = 1; n <= kPoints; ++n) {
      const int type = n % 5 == 0 ? 2 : 0;
      point.Run(
          {serial, n, type, n % 3 == 0 ? QVariant() : QVariant(QStringLiteral("ΖΩΝΗ %1").arg(n))});
      pointState.Run({serial, n, 4.0 + n / 10.0, n % 7 == 0 ? 1 : 0});
    }
    for (int n = 1; n <= kPowerInputs; ++n) {
      power.Run({serial, n, QStringLiteral("ΔΙΚΤΥΟ %1").arg(n)});
      powerState.Run({serial, n});
    }
  }
  for (int e = 0; e < events; ++e) {
    const QString serial = QStringLiteral("OTHER-%1").arg(e % kOtherSystems + 1);
    pointEvent.Run({serial, e % kPoints + 1, e});
    if (e % 4 == 0) powerEvent.Run({serial, e});
  }
  t.Commit();
}

void Measure(Dialect engine, int runs, int events) {
  ScratchDatabase scratch(engine);
  const Database& db = scratch.Db();
  Fill(db, events);
  // The first refresh pays for the engine's caches; it is not counted.
  const StatusView first = BuildStatusView(db, kSerial);
  if (first.pointRows.size() != size_t(kPoints) || first.powerRows.size() != size_t(kPowerInputs)) {
    std::fprintf(stderr, "%s: unexpected view (%zu points, %zu inputs)\n",
                 qPrintable(EngineName(engine)), first.pointRows.size(), first.powerRows.size());
    return;
  }
  double total = 0, worst = 0;
  QElapsedTimer timer;
  for (int i = 0; i < runs; ++i) {
    timer.start();
    const StatusView view = BuildStatusView(db, kSerial);
    const double ms = timer.nsecsElapsed() / 1e6;
    total += ms;
    worst = std::max(worst, ms);
  }
  std::printf(
      "%-9s %d refreshes of %d points and %d inputs (%d handled events): mean %.2f ms, "
      "worst %.2f ms\n",
      qPrintable(EngineName(engine)), runs, kPoints, kPowerInputs, events, total / runs, worst);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int runs = 200;
  int events = 20000;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == u"--runs") runs = std::max(1, args[i + 1].toInt());
    if (args[i] == u"--events") events = std::max(0, args[i + 1].toInt());
  }
  try {
    for (Dialect engine : TestEngines()) Measure(engine, runs, events);
  } catch (const DbError& e) {
    std::fprintf(stderr, "database error %d: %s\n", e.Number(), e.what());
    return 1;
  }
  if (!TestEngines().contains(Dialect::Postgres))
    std::printf("PostgreSQL not measured: SENTARIX_TEST_PG names no server\n");
  return 0;
}
