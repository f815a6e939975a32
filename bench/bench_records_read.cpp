// Reads a year of one-minute records of one point (525,600 rows) through the data layer into
// typed records, and the same SELECT through the sqlite3 shell; prints the time ratio and the
// memory the read took above the process's baseline.
//   bench_records_read [--rows N] [--keep FILE]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "data/Database.h"
#include "data/SchemaScripts.h"

namespace {

struct RecordSample {
  qint32 sequence;
  Moment at;
  float value;
  qint16 type;
};

long StatusKb(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
  return -1;
}

void ResetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

const QString kSerial = QStringLiteral("BENCH-001");

QString SelectText() {
  return AppendPeriodClause(
      QStringLiteral("SELECT Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_Datetime, Rec_Value, "
                     "Rec_Sensortype, Rec_SensRecSN FROM Records WHERE Rec_SyI_Serialnumber='") +
          kSerial + QStringLiteral("' AND Rec_SeI_Sensornumber=1 AND Rec_Datetime"),
      Dialect::Sqlite, MakeMoment(2024, 1, 1), MakeMoment(2024, 12, 31, 23, 59, 59));
}

void Make(const QString& path, int rows) {
  Database db =
      Database::Open(SqliteForm(path, SqliteOpen::Create), QString(), QStringLiteral("make"));
  db.ExecuteScript(SchemaScript(Dialect::Sqlite));
  Transaction t(db);
  Statement insert(db, QStringLiteral("INSERT INTO Records (Rec_SyI_Serialnumber, "
                                      "Rec_SeI_Sensornumber, Rec_SensRecSN, Rec_Datetime, "
                                      "Rec_Value, Rec_Sensortype) VALUES (?, 1, ?, ?, ?, 0)"));
  const Moment start = MakeMoment(2024, 1, 1);
  for (int i = 0; i < rows; ++i)
    insert.Run({kSerial, i + 1, start.addSecs(qint64(i) * 60), 20.0 + (i % 100) / 10.0});
  t.Commit();
  db.Close();
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int rows = 525600;
  QString keep;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == u"--rows") rows = args[i + 1].toInt();
    if (args[i] == u"--keep") keep = args[i + 1];
  }
  QTemporaryDir dir;
  const QString path = keep.isEmpty() ? dir.filePath(QStringLiteral("bench.db")) : keep;
  if (!QFile::exists(path)) {
    QElapsedTimer made;
    made.start();
    Make(path, rows);
    std::printf("made %d records in %.2f s\n", rows, made.elapsed() / 1000.0);
  }

  // The shell first, so that both reads find the file in the page cache.
  double shellMs = -1;
  for (int pass = 0; pass < 2; ++pass) {
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    shell.start(QStringLiteral("sqlite3"), {path, SelectText()});
    shell.waitForFinished(-1);
    const double ms = t.nsecsElapsed() / 1e6;
    if (shell.exitCode() != 0) {
      std::fprintf(stderr, "sqlite3 shell failed\n");
      return 1;
    }
    if (shellMs < 0 || ms < shellMs) shellMs = ms;
  }

  Database db = Database::Open(SqliteForm(path), QString(), QStringLiteral("read"));
  double layerMs = -1;
  long extraKb = 0;
  size_t count = 0;
  for (int pass = 0; pass < 2; ++pass) {
    ResetPeak();
    const long baseKb = StatusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    std::vector<RecordSample> samples;
    Query q = db.Select(SelectText());
    const int colSn = q.Column(u"Rec_SensRecSN"), colAt = q.Column(u"Rec_Datetime"),
              colValue = q.Column(u"Rec_Value"), colType = q.Column(u"Rec_Sensortype");
    while (q.Next()) {
      samples.push_back({q.Int(colSn).value_or(0), q.DateTime(colAt).value_or(Moment()),
                         q.Single(colValue).value_or(0.0f),
                         static_cast<qint16>(q.Int(colType).value_or(-1))});
    }
    const double ms = t.nsecsElapsed() / 1e6;
    extraKb = std::max(extraKb, StatusKb("VmHWM:") - baseKb);
    count = samples.size();
    if (layerMs < 0 || ms < layerMs) layerMs = ms;
  }
  db.Close();

  std::printf("records read:       %zu\n", count);
  std::printf("sqlite3 shell:      %.1f ms\n", shellMs);
  std::printf("data layer:         %.1f ms\n", layerMs);
  std::printf("time ratio:         %.2f (goal <= 2.00)\n", layerMs / shellMs);
  std::printf("memory above base:  %.1f MB (goal <= 60 MB)\n", extraKb / 1024.0);
  return count == size_t(rows) ? 0 : 1;
}
