/*
 * Generates a small demo network from a fixed clock and seed, then reads the tables back to check
 * that they agree with one another and hold the cases a demo has to show. Four tests run once per
 * engine and share the network that Network() builds on first use, so they must leave it
 * unchanged. theSeedDecides builds three databases of its own and compares runs. The last three
 * tests drive FreshTarget: whatever is in the way stays until it may be replaced, Complete() puts
 * the new database in place, and a failed build leaves no file behind.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "EventFormCheck.h"
#include "common/ProgressCounters.h"
#include "common/ToolError.h"
#include "common/ValueModel.h"
#include "data/Firmware.h"
#include "demo-db/DemoGenerator.h"
#include "demo-db/FreshTarget.h"
#include "status/OperatorCode.h"
#include "support/TestDatabases.h"

namespace {

// Sets how many records the tests count on: 2 days give 2 * 1440 = 2880 for a point recorded each
// minute and 2 * 144 = 288 for one recorded every ten minutes.
constexpr int kDays = 2;
// The 12 seconds matter too: the newest minute record is expected at 14:37:00, so a generator that
// stamped records with the raw time would be noticed.
const Moment kNow =
    MakeMoment(2026, 3, 29, 14, 37, 12);  // a daylight-saving change two days before

// With both the seed and the time fixed, two runs give the same rows. Reading the real clock here
// would break the exact times and counts checked below.
GeneratorOptions SmallNetwork(quint64 seed = 7) {
  GeneratorOptions options;
  options.seed = seed;
  options.now = kNow;
  options.recordsDays = kDays;
  return options;
}

// Takes the text GenerateDemo reports and drops it, so it doesn't mix with the test output.
void Quiet(const QString&) {}

using Key = std::pair<QString, int>;  // serial, point

// Hashes the first `columns` cells of each row in the order the query returns them, so two
// databases get the same digest only if their rows also come in the same order. `columns` must not
// exceed what the query selects.
QString Digest(const Database& db, const QString& sql, int columns) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  Rows rows = db.SelectRows(sql);
  for (int r = 0; r < rows.Count(); ++r)
    for (int c = 0; c < columns; ++c) {
      const QVariant& v = rows.At(r, c);
      // The bar after each cell keeps the borders between cells: without it "ab", "c" and "a",
      // "bc" would hash alike. NULL gets a word of its own so that it differs from an empty text.
      hash.addData((v.isNull() ? u"NULL"_qs : v.toString()).toUtf8() + '|');
    }
  return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

class TestDemoDb : public QObject {
  Q_OBJECT

  // One small network per engine, generated on first use and only read by the tests.
  std::map<Dialect, std::unique_ptr<ScratchDatabase>> networks_;

  // Returns the network of the engine the current test row runs on. The map keeps one per engine
  // for the life of the test object, so whichever test comes first pays for the generation and a
  // change made by one test would be seen by the next.
  const Database& Network() {
    auto& scratch = networks_[CurrentEngine()];
    if (!scratch) {
      // Starts without tables because the generator creates them itself; a table already there
      // makes it fail, as aFailedBuildLeavesNothing shows.
      scratch = std::make_unique<ScratchDatabase>(CurrentEngine(), ScratchDatabase::Tables::None);
      GenerateDemo(scratch->Db(), SmallNetwork(), Quiet);
    }
    return scratch->Db();
  }

 private slots:
  // Qt Test runs this before the test of the same name and then repeats that test for each row
  // added, here one per engine.
  void coversTheDemoCases_data() { AddEngineRows(); }
  // Turns what the tables hold into a set of labels and at the end asks for each expected label.
  // One row is enough to cover a case, and a row may add several labels; how often a case occurs
  // isn't checked.
  void coversTheDemoCases() {
    const Database& db = Network();
    Rows systems = db.SelectRows(QStringLiteral(
        "SELECT SyI_Serialnumber, SyI_Systemname, SyI_Used, SyI_Online, SyI_Softver, SyI_Model, "
        "SyI_EventsTable_Pagebyteswritt, SyI_EventsTable_Lastpagesn FROM Systems_Info"));
    QVERIFY(systems.Count() >= 8);
    QSet<QString> cases;
    for (int r = 0; r < systems.Count(); ++r) {
      const QString serial = systems.Text(r, systems.Column(u"SyI_Serialnumber"));
      const QVariant name = systems.At(r, systems.Column(u"SyI_Systemname"));
      const QString model = systems.Text(r, systems.Column(u"SyI_Model"));
      const QString softver = systems.Text(r, systems.Column(u"SyI_Softver"));
      // A version that can't be read becomes -1 and so counts as older than both thresholds below.
      const qint32 firmware = FirmwareNumber(softver).value_or(-1);
      if (serial.contains(u'\'')) cases << u"apostrophe"_qs;
      // NULL has to be asked first, since a null QVariant also turns into an empty string and
      // would be taken for an empty name.
      cases << (name.isNull()               ? u"name NULL"_qs
                : name.toString().isEmpty() ? u"name empty"_qs
                                            : u"named"_qs);
      // Values from 2 up share one label: 0, 1 and 2 stay as they are, and 5 would give "online
      // 2".
      cases << QStringLiteral("online %1")
                   .arg(qMin(2, *systems.Int(r, systems.Column(u"SyI_Online"))));
      cases << (SupportsAutoNotification(model, softver) ? u"automatic"_qs : u"delay"_qs);
      // Each system adds one label per threshold, so 118 gives ">=1.15" and "<1.22". Covering all
      // four labels needs systems on both sides of both.
      cases << (firmware >= 115 ? u">=1.15"_qs : u"<1.15"_qs)
            << (firmware >= 122 ? u">=1.22"_qs : u"<1.22"_qs);
      // Both counters must be zero, because a log with rows is only sure to have one of them above
      // zero.
      const bool noEvents =
          *systems.Int(r, systems.Column(u"SyI_EventsTable_Pagebyteswritt")) == 0 &&
          *systems.Int(r, systems.Column(u"SyI_EventsTable_Lastpagesn")) == 0;
      const bool noRows =
          !db.Exists(
              QStringLiteral(
                  "SELECT Event_SyI_Serialnumber FROM Events_1 WHERE Event_SyI_Serialnumber=?"),
              {serial}) &&
          !db.Exists(QStringLiteral(
                         "SELECT Rec_SyI_Serialnumber FROM Records WHERE Rec_SyI_Serialnumber=?"),
                     {serial});
      if (noEvents && noRows && *systems.Int(r, systems.Column(u"SyI_Used")) == 1)
        cases << u"never logged"_qs;
    }

    // The join drops points that have no condition row; currentConditionsMatchTheLimits checks
    // separately that points in use have one.
    Rows points = db.SelectRows(QStringLiteral(
        "SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, SeI_Sensorname, SeI_Used, "
        "SeCC_Outofbounds, SeCC_Alarmcondition, SeCC_Notpowered FROM Sensors_Info, "
        "Sensors_Current_Condition WHERE SeCC_SyI_Serialnumber=SeI_SyI_Serialnumber AND "
        "SeCC_Sensornumber=SeI_Sensornumber"));
    QSet<int> types;
    for (int r = 0; r < points.Count(); ++r) {
      types << *points.Int(r, points.Column(u"SeI_Sensortype"));
      cases << (points.Text(r, points.Column(u"SeI_Sensorname")).isEmpty() ? u"point unnamed"_qs
                                                                           : u"point named"_qs);
      // An unused point still counts for its type and name above, but its condition says nothing
      // about the cases below.
      if (*points.Int(r, points.Column(u"SeI_Used")) != 1) {
        cases << u"point unused"_qs;
        continue;
      }
      // The order decides the label. A point in alarm is also out of limits, so alarm must be
      // asked before limits, and missing power comes before both.
      if (*points.Int(r, points.Column(u"SeCC_Notpowered")) != 0)
        cases << u"not powered"_qs;
      else if (*points.Int(r, points.Column(u"SeCC_Alarmcondition")) > 0)
        cases << u"in alarm"_qs;
      else if (*points.Int(r, points.Column(u"SeCC_Outofbounds")) > 0)
        cases << u"out of limits"_qs;
      else
        cases << u"within"_qs;
    }
    QVERIFY(types.contains(2));
    QVERIFY(types.size() >= 20);

    Rows powers = db.SelectRows(
        QStringLiteral("SELECT PmI_Powernumber, PmI_Powername FROM Powermonitoring_Info"));
    // Input 1 is left out; the labels are about the further inputs, numbered from 2.
    for (int r = 0; r < powers.Count(); ++r)
      if (*powers.Int(r, 0) > 1)
        cases << (powers.Text(r, 1).isEmpty() ? u"extra unnamed"_qs : u"extra named"_qs);

    Rows faults =
        db.SelectRows(QStringLiteral("SELECT SyF_Faulttype, SyF_Faultinfo FROM Systems_Faults"));
    for (int r = 0; r < faults.Count(); ++r) {
      if (*faults.Int(r, 0) == 1)
        cases << u"sensor fault"_qs;
      else
        cases << (*faults.Int(r, 1) == 3 || *faults.Int(r, 1) == 4 ? u"fault 3/4"_qs
                                                                   : u"fault service"_qs);
    }
    for (const auto& [table, prefix] : {std::pair{u"Sensors_Events"_qs, u"SeE"_qs},
                                        std::pair{u"Powermonitoring_Events"_qs, u"PmE"_qs}}) {
      // The same query serves both tables, whose columns differ only in the prefix. Nonzero
      // recipients mean the message is still to be handled, and a NULL time gives "undated".
      Rows messages = db.SelectRows(
          QStringLiteral("SELECT %1_Recipients, %1_Recordeddatetime FROM %2").arg(prefix, table));
      for (int r = 0; r < messages.Count(); ++r)
        cases << QStringLiteral("%1 %2 %3")
                     .arg(prefix, *messages.Int(r, 0) != 0 ? u"new"_qs : u"handled"_qs,
                          messages.DateTime(r, 1) ? u"dated"_qs : u"undated"_qs);
    }

    Rows events = db.SelectRows(
        QStringLiteral("SELECT Event_EventSource, Event_Ack, Event_Datetime FROM Events_1"));
    QSet<int> sources;
    // Starting from kNow lets qMin only move the value back. With no events it would stay at kNow
    // and fail the first age check below.
    Moment oldest = kNow;
    for (int r = 0; r < events.Count(); ++r) {
      sources << *events.Int(r, 0);
      cases << (*events.Int(r, 1) == 1 ? u"read"_qs : u"unread"_qs);
      oldest = qMin(oldest, *events.DateTime(r, 2));
    }
    // Every source number from 1 to 25 must occur; the message names the one that is missing.
    for (int s = 1; s <= 25; ++s) QVERIFY2(sources.contains(s), qPrintable(QString::number(s)));
    // The two checks form a window: the oldest event lies more than 12 months back, but no further
    // than 13 months and 3 days.
    QVERIFY(oldest < kNow.addMonths(-12));
    QVERIFY(oldest >= kNow.addMonths(-13).addDays(-3));

    // Labels found but not listed here do no harm. "PmE new undated", for one, can be built by the
    // loop above and is not asked for.
    const QStringList expected{u"apostrophe"_qs,
                               u"name NULL"_qs,
                               u"name empty"_qs,
                               u"named"_qs,
                               u"online 0"_qs,
                               u"online 1"_qs,
                               u"online 2"_qs,
                               u"automatic"_qs,
                               u"delay"_qs,
                               u"<1.15"_qs,
                               u">=1.15"_qs,
                               u"<1.22"_qs,
                               u">=1.22"_qs,
                               u"never logged"_qs,
                               u"point unnamed"_qs,
                               u"point named"_qs,
                               u"point unused"_qs,
                               u"not powered"_qs,
                               u"in alarm"_qs,
                               u"out of limits"_qs,
                               u"within"_qs,
                               u"extra unnamed"_qs,
                               u"extra named"_qs,
                               u"sensor fault"_qs,
                               u"fault 3/4"_qs,
                               u"fault service"_qs,
                               u"SeE new dated"_qs,
                               u"SeE new undated"_qs,
                               u"SeE handled dated"_qs,
                               u"SeE handled undated"_qs,
                               u"PmE new dated"_qs,
                               u"PmE handled dated"_qs,
                               u"PmE handled undated"_qs,
                               u"read"_qs,
                               u"unread"_qs};
    for (const QString& c : expected) QVERIFY2(cases.contains(c), qPrintable(c));
  }

  void currentConditionsMatchTheLimits_data() { AddEngineRows(); }
  // First looks for missing rows with NOT EXISTS queries that must return nothing, then works out
  // the out-of-limits state again from value and limits and compares it with the stored flag.
  void currentConditionsMatchTheLimits() {
    const Database& db = Network();
    // Every point and power input in use has its condition row, every system its state row.
    QVERIFY(!db.Exists(QStringLiteral(
        "SELECT SeI_Sensornumber FROM Sensors_Info WHERE SeI_Used=1 AND NOT EXISTS (SELECT 1 FROM "
        "Sensors_Current_Condition WHERE SeCC_SyI_Serialnumber=SeI_SyI_Serialnumber AND "
        "SeCC_Sensornumber=SeI_Sensornumber)")));
    QVERIFY(!db.Exists(QStringLiteral(
        "SELECT PmI_Powernumber FROM Powermonitoring_Info WHERE PmI_Used=1 AND NOT EXISTS (SELECT "
        "1 FROM Powermonitoring_Current_Condit WHERE PmCC_SyI_Serialnumber=PmI_SyI_Serialnumber "
        "AND PmCC_Powernumber=PmI_Powernumber)")));
    QVERIFY(!db.Exists(
        QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info WHERE NOT EXISTS (SELECT 1 FROM "
                       "Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=SyI_Serialnumber)")));
    // The flags say what the value and the limits say; an alarm only while out of limits.
    Rows points = db.SelectRows(QStringLiteral(
        "SELECT SeI_Minlimit, SeI_Maxlimit, SeI_Minlimitused, SeI_Maxlimitused, SeCC_Currvalue, "
        "SeCC_Outofbounds, SeCC_Alarmcondition, SeCC_Notpowered FROM Sensors_Info, "
        "Sensors_Current_Condition WHERE SeCC_SyI_Serialnumber=SeI_SyI_Serialnumber AND "
        "SeCC_Sensornumber=SeI_Sensornumber AND SeI_Used=1"));
    for (int r = 0; r < points.Count(); ++r) {
      // Without power the flags need not follow the value, so such points are passed over.
      if (*points.Int(r, 7) != 0) continue;
      Limits limits;
      // A limit counts only when its "used" column is 1. Otherwise it stays unset in `limits`, and
      // whatever number the column holds plays no part.
      if (*points.Int(r, 2) == 1) limits.min = *points.Double(r, 0);
      if (*points.Int(r, 3) == 1) limits.max = *points.Double(r, 1);
      const bool out = IsOutOfLimits(limits, *points.Double(r, 4));
      // This comparison holds both ways, while the alarm below is checked one way: an alarm needs
      // a point out of limits, but a point may be out without being in alarm yet.
      QCOMPARE(*points.Int(r, 5) > 0, out);
      if (*points.Int(r, 6) > 0) QVERIFY(out);
    }
  }

  void everyEventDecodes_data() { AddEngineRows(); }
  // Loads the points and their types first, then streams the events through EventFormProblem,
  // which returns an empty text for an event in good form and otherwise the reason shown on
  // failure.
  void everyEventDecodes() {
    const Database& db = Network();
    std::map<QString, QSet<int>> points;
    std::map<Key, int> types;
    Rows info = db.SelectRows(QStringLiteral(
        "SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype FROM Sensors_Info"));
    for (int r = 0; r < info.Count(); ++r) {
      points[info.Text(r, 0)] << *info.Int(r, 1);
      types[{info.Text(r, 0), *info.Int(r, 1)}] = *info.Int(r, 2);
    }
    Query q = db.Select(QStringLiteral(
        "SELECT Event_SyI_Serialnumber, Event_SystemEventSN, Event_EventSource, Event_Condition, "
        "Event_Value, Event_SeI_Sensortype, Event_Info1, Event_Ack FROM Events_1"));
    int count = 0;
    while (q.Next()) {
      ++count;
      const QString serial = q.Text(0);
      const int source = *q.Int(2);
      const QString problem =
          EventFormProblem(source, *q.Int(3), q.Double(4), *q.Int(5), q.Text(6), points[serial]);
      QVERIFY2(problem.isEmpty(),
               qPrintable(QStringLiteral("%1 #%2: %3").arg(serial).arg(*q.Int(1)).arg(problem)));
      // Sources up to 20 are point numbers, so the sensor type stored with the event must be the
      // one the point has in Sensors_Info. Higher sources have no point to compare with.
      if (source <= 20) QCOMPARE(*q.Int(5), types[Key(serial, source)]);
      QVERIFY(*q.Int(7) == 0 || *q.Int(7) == 1);
    }
    // Without this an empty log would pass, as the loop would check nothing.
    QVERIFY(count > 1000);
  }

  void logsRiseWithTimeAndCountersAgree_data() { AddEngineRows(); }
  // Collects records per point and events per system, checks numbering and times within each log,
  // and then compares the stored progress counters with the number of rows found.
  void logsRiseWithTimeAndCountersAgree() {
    const Database& db = Network();
    struct Log {
      std::vector<std::pair<qint32, Moment>> rows;
    };
    std::map<Key, Log> records;
    Query q =
        db.Select(QStringLiteral("SELECT Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, "
                                 "Rec_SensRecSN, Rec_Datetime FROM Records"));
    while (q.Next()) records[{q.Text(0), *q.Int(1)}].rows.push_back({*q.Int(2), *q.DateTime(3)});
    // Events are numbered per system, not per point, so they use point 0 in the key. This lets one
    // loop check both kinds of log.
    std::map<Key, Log> events;
    Query e = db.Select(QStringLiteral(
        "SELECT Event_SyI_Serialnumber, Event_SystemEventSN, Event_Datetime FROM Events_1"));
    while (e.Next()) events[{e.Text(0), 0}].rows.push_back({*e.Int(1), *e.DateTime(2)});

    for (auto* logs : {&records, &events}) {
      for (auto& [key, log] : *logs) {
        // Sorts by number alone. Sorting by time as well would hide the very disorder the checks
        // below look for.
        std::sort(log.rows.begin(), log.rows.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < log.rows.size(); ++i) {
          // Numbers run 1, 2, 3 and so on; a gap, a duplicate or a start other than 1 shifts the
          // comparison and fails.
          QCOMPARE(log.rows[i].first, qint32(i + 1));
          QVERIFY(log.rows[i].second <= kNow);
          // Two records of a point may not share a time, whereas events of a system may, since
          // several things can happen at the same moment.
          if (i > 0) {
            if (logs == &records)
              QVERIFY(log.rows[i - 1].second < log.rows[i].second);
            else
              QVERIFY(log.rows[i - 1].second <= log.rows[i].second);
          }
        }
      }
    }
    // The point recorded every minute, through the daylight-saving change: one record a minute.
    const auto& minute = records[{u"SX-1001"_qs, 1}].rows;
    QCOMPARE(qint64(minute.size()), qint64(kDays) * 1440);
    // 2880 records span 2879 minutes from first to last. Together with the strict rise above, an
    // hour lost or doubled at the clock change would show here.
    QCOMPARE(MinutesBetween(minute.front().second, minute.back().second), qint64(kDays) * 1440 - 1);
    QCOMPARE(minute.back().second, MakeMoment(2026, 3, 29, 14, 37));
    const auto& tenMinutes = records[{u"SX-1001"_qs, 2}].rows;
    QCOMPARE(qint64(tenMinutes.size()), qint64(kDays) * 144);

    Rows points = db.SelectRows(QStringLiteral(
        "SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_RecordsTable_Pagebyteswrit, "
        "SeI_RecordsTable_Lastpagesn FROM Sensors_Info"));
    for (int r = 0; r < points.Count(); ++r) {
      const auto found = records.find({points.Text(r, 0), *points.Int(r, 1)});
      // A point without records isn't in the map and counts as 0, so its counters must be those of
      // an empty log.
      const qint64 count = found == records.end() ? 0 : qint64(found->second.rows.size());
      const ProgressCounters expected = CountersFor(count, kRecordBytes);
      QCOMPARE(*points.Int(r, 2), expected.bytesWritten);
      QCOMPARE(*points.Int(r, 3), expected.lastPage);
      // At least one counter is above zero exactly when rows exist. The "never logged" case in
      // coversTheDemoCases relies on this.
      QCOMPARE(*points.Int(r, 2) > 0 || *points.Int(r, 3) > 0, count > 0);
    }
    Rows systems =
        db.SelectRows(QStringLiteral("SELECT SyI_Serialnumber, SyI_EventsTable_Pagebyteswritt, "
                                     "SyI_EventsTable_Lastpagesn FROM Systems_Info"));
    for (int r = 0; r < systems.Count(); ++r) {
      const auto found = events.find({systems.Text(r, 0), 0});
      const qint64 count = found == events.end() ? 0 : qint64(found->second.rows.size());
      const ProgressCounters expected = CountersFor(count, kEventBytes);
      QCOMPARE(*systems.Int(r, 1), expected.bytesWritten);
      QCOMPARE(*systems.Int(r, 2), expected.lastPage);
    }
  }

  // Builds two databases with seed 7 and one with seed 8: the first two must match and the third
  // must differ, in each of the three tables.
  void theSeedDecides() {
    constexpr auto kNone = ScratchDatabase::Tables::None;
    ScratchDatabase a(Dialect::Sqlite, kNone), b(Dialect::Sqlite, kNone), c(Dialect::Sqlite, kNone);
    GenerateDemo(a.Db(), SmallNetwork(7), Quiet);
    GenerateDemo(b.Db(), SmallNetwork(7), Quiet);
    GenerateDemo(c.Db(), SmallNetwork(8), Quiet);
    // The number beside each table is how many of its columns Digest reads.
    for (const auto& [table, columns] : {std::pair{"Events_1", 9}, std::pair{"Records", 6},
                                         std::pair{"Sensors_Current_Condition", 6}}) {
      const QString sql = QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table));
      QCOMPARE(Digest(a.Db(), sql, columns), Digest(b.Db(), sql, columns));
      QVERIFY(Digest(a.Db(), sql, columns) != Digest(c.Db(), sql, columns));
    }
  }

  // Goes through both choices for a file in the way: Refuse throws and leaves its content alone,
  // Replace builds beside it and swaps at Complete().
  void aFileIsReplacedOnlyWhenForced() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"demo.db"_qs);
    DatabaseTarget target;
    target.file = path;
    {
      // The inner scope closes the file, which also flushes the text to disk before FreshTarget
      // looks at it.
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("keep me");
    }
    QVERIFY_THROWS_EXCEPTION(ToolError, FreshTarget(target, InTheWay::Refuse));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep me"));
    // Closed before the replacement, as Windows doesn't let an open file be replaced.
    kept.close();

    {
      FreshTarget fresh(target, InTheWay::Replace);
      GenerateDemo(fresh.Db(), SmallNetwork(), Quiet);
      // 7 is the length of "keep me": even with the whole network generated, the path still holds
      // the old content.
      QCOMPARE(QFile(path).size(), qint64(7));  // the old file stays until the new one is whole
      fresh.Complete();
    }
    QVERIFY(!QFile::exists(path + u".partial"_qs));
    Database db = target.Open(u"check"_qs);
    QVERIFY(db.Exists(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info")));
    // SQLite stores WAL mode in the database file, so a newly opened connection reports it without
    // setting it.
    QCOMPARE(db.SelectRows(QStringLiteral("PRAGMA journal_mode")).Text(0, 0), u"wal"_qs);
    db.Close();
  }

  // Destroys a FreshTarget without Complete() after the generator has thrown, and expects neither
  // the target nor its .partial file to remain.
  void aFailedBuildLeavesNothing() {
    QTemporaryDir dir;
    DatabaseTarget target;
    target.file = dir.filePath(u"demo.db"_qs);
    {
      FreshTarget fresh(target, InTheWay::Refuse);
      // A table with a name the generator also uses makes its own creation fail, which brings
      // about the DbError.
      fresh.Db().ExecuteScript(u"CREATE TABLE Systems_Info (x INTEGER);"_qs);
      QVERIFY_THROWS_EXCEPTION(DbError, GenerateDemo(fresh.Db(), SmallNetwork(), Quiet));
    }
    QVERIFY(!QFile::exists(target.file));
    QVERIFY(!QFile::exists(target.file + u".partial"_qs));
  }

  // The PostgreSQL counterpart of the file test. The row 'OLD' marks the earlier content: it must
  // survive Refuse and be gone after Replace. Skipped when no server is set up.
  void postgresTablesAreReplacedOnlyWhenForced() {
    if (!TestEngines().contains(Dialect::Postgres)) QSKIP("no PostgreSQL server named");
    ScratchDatabase scratch(Dialect::Postgres);
    scratch.Db().Execute(
        QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber) VALUES ('OLD')"));
    DatabaseTarget target;
    target.dialect = Dialect::Postgres;
    // Points the target at the scratch database itself, so that `scratch` can look at what
    // FreshTarget did through its own connection.
    target.keywords = scratch.Location();
    QVERIFY_THROWS_EXCEPTION(ToolError, FreshTarget(target, InTheWay::Refuse));
    QVERIFY(scratch.Db().Exists(
        QStringLiteral("SELECT 1 FROM Systems_Info WHERE SyI_Serialnumber='OLD'")));
    {
      FreshTarget fresh(target, InTheWay::Replace);
      GenerateDemo(fresh.Db(), SmallNetwork(), Quiet);
      fresh.Complete();
    }
    QVERIFY(!scratch.Db().Exists(
        QStringLiteral("SELECT 1 FROM Systems_Info WHERE SyI_Serialnumber='OLD'")));
    QVERIFY(scratch.Db().Exists(
        QStringLiteral("SELECT 1 FROM Systems_Info WHERE SyI_Serialnumber='SX-1001'")));
  }
};

// The test needs no GUI, so it runs without a display. Because the class with Q_OBJECT is defined
// in this .cpp, the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestDemoDb)
#include "tst_demo_db.moc"
