// The reports from the command line: the built program run as a process without any display,
// over the settings of a configuration folder and a SQLite fixture: each report, each bad option,
// an unknown serial, a lost database, and the events report equal to what the event log window
// lists for the same choices.
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>

#include "app/AppTexts.h"
#include "app/DiagnosisTexts.h"
#include "app/ParametersTexts.h"
#include "app/ProgramLocale.h"
#include "data/FileErrors.h"
#include "data/FileTexts.h"
#include "data/SchemaScripts.h"
#include "data/SharedConnection.h"
#include "events/EventListModel.h"
#include "events/EventSources.h"
#include "events/EventsFixture.h"
#include "events/EventsReport.h"
#include "events/Eventsfrm.h"
#include "print/ReportRun.h"
#include "support/FileFaults.h"
#include "support/PdfReading.h"
#include "support/PrivateSpooler.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;
using namespace events_fixture;

namespace {

const QString kFirst = u"S-1"_s;
const QString kSecond = u"S'2"_s;

Moment March(int day, int hour) {
  return MakeMoment(2024, 3, day, hour, 0);
}

struct Outcome {
  int code = -1;
  QString out;
  QString err;
};

// A failure is told in exactly one line, for the mail of a scheduled job.
bool IsOneLine(const QString& text) {
  return text.endsWith(u'\n') && text.count(u'\n') == 1;
}

// The program under test; SENTARIX_CLIENT names another build of it (to see a test fail on the
// build before a mend).
QString ClientPath() {
  return qEnvironmentVariable("SENTARIX_CLIENT", QStringLiteral(SENTARIX_CLIENT_PATH));
}

// The line of the program's errors that names `name`.
QString LineNaming(const QString& err, const QString& name) {
  QString found;
  for (const QString& line : err.split(u'\n'))
    if (line.contains(name)) found = found.isEmpty() ? line : u"(more than one line)"_s;
  return found;
}

}  // namespace

class TestCommandLineReports : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<ScratchDatabase> scratch_;
  QTemporaryDir dir_;

  QString Config() const { return dir_.filePath(u"config"_s); }
  QString Out(const QString& name) const { return dir_.filePath(name); }

  void WriteSettings(const QString& dbFile) const {
    QDir().mkpath(Config());
    QFile ini(QDir(Config()).filePath(AppTitle() + u".ini"_s));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[AppSettings]\nInit=1\nDBType=0\nDBFile=%1\nDBDataSource=\n"
                             "DBServerIP=\nDBServerPORT=\n\n[SPS]\nSP1=1234\n")
                  .arg(dbFile)
                  .toUtf8());
  }

  // The program as a scheduled job starts it: no display, no platform chosen from outside, no
  // session's runtime folder. `inChild` runs in the child before the program starts (a limit of
  // its own); `tmpDir` is its TMPDIR when given.
  Outcome Run(const QStringList& arguments, const std::function<void()>& inChild = {},
              const QString& tmpDir = QString()) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name :
         {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"XDG_RUNTIME_DIR"_s})
      env.remove(name);
    if (!tmpDir.isEmpty()) env.insert(u"TMPDIR"_s, tmpDir);
    return RunIn(env, QStringList{u"--config-dir"_s, Config()} + arguments, inChild);
  }

  Outcome RunIn(const QProcessEnvironment& env, const QStringList& arguments,
                const std::function<void()>& inChild = {}) const {
    QProcess program;
    // The sanitizers' own settings go along with any environment a case sets: they are the
    // build's, not the operator's.
    QProcessEnvironment withSanitizers = env;
    for (const QString& name :
         {u"ASAN_OPTIONS"_s, u"LSAN_OPTIONS"_s, u"UBSAN_OPTIONS"_s, u"TSAN_OPTIONS"_s})
      if (qEnvironmentVariableIsSet(qPrintable(name)) && !env.contains(name))
        withSanitizers.insert(name, qEnvironmentVariable(qPrintable(name)));
    program.setProcessEnvironment(withSanitizers);
    if (inChild) program.setChildProcessModifier(inChild);
    program.start(ClientPath(), arguments);
    Outcome o;
    if (!program.waitForFinished(60000)) return o;
    o.code = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
    o.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    o.err = QString::fromLocal8Bit(program.readAllStandardError());
    return o;
  }

 private slots:
  // The windows below use the locale the program gives them at its start.
  void initTestCase() { UseProgramLocale(); }

  void init() {
    scratch_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    const Database& db = scratch_->Db();
    AddSystem(db, kFirst, u"ΑΠΟΘΗΚΗ"_s, 1);
    AddSystem(db, kSecond, u"ΓΡΑΦΕΙΟ"_s, 2);
    AddPoint(db, kFirst, 2, u"ΨΥΓΕΙΟ"_s);
    AddEvent(db, kFirst, {1, March(1, 1), 2, 1, 9.5});
    AddEvent(db, kFirst, {2, March(1, 2), 2, 0, 5.0});
    AddEvent(db, kFirst, {3, March(2, 3), 21, 1, QVariant()});
    AddEvent(db, kFirst, {4, March(3, 4), 23, 0, QVariant(), 0, u"0;1;2"_s});
    AddEvent(db, kFirst, {5, March(4, 5), 25, 0, QVariant(), 0, u"2;2;4"_s, 1});
    AddEvent(db, kFirst, {6, MakeMoment(2024, 4, 1, 6, 0), 2, 1, 9.9});
    AddEvent(db, kSecond, {1, March(5, 7), 22, 0, QVariant(), 0, u"4"_s});
    AddEvent(db, kSecond, {2, March(6, 8), 1, 1, 3.0, 0, QVariant(), 1});
    WriteSettings(scratch_->Location());
  }
  void cleanup() { scratch_.reset(); }

  void help() {
    const Outcome o = Run({u"--report"_s, u"events"_s, u"--help"_s});
    QCOMPARE(o.code, 0);
    for (const char* option :
         {"--report", "--serial", "--all-systems", "--month", "--whole-year", "--year", "--events",
          "--source", "--kind", "--messages", "--output", "--printer", "--config-dir"})
      QVERIFY2(o.out.contains(QLatin1StringView(option)), option);
  }

  void eventsReport() {
    const QString pdf = Out(u"march.pdf"_s);
    const Outcome o = Run({u"--report"_s, u"events"_s, u"--serial"_s, kFirst, u"--month"_s, u"3"_s,
                           u"--year"_s, u"2024"_s, u"--output"_s, pdf});
    QCOMPARE(o.code, 0);
    QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
    const QString text = PdfText(pdf);
    QVERIFY(text.contains(u"SENTARIX Zozodov plus RV / ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ"_s));
    QVERIFY(text.contains(u"Σελίδα 1/1"_s));
    QVERIFY(text.contains(u"ΣΥΣΤΗΜΑ:ΑΠΟΘΗΚΗ [1] (S-1)"_s));
    QVERIFY(text.contains(u"ΜΗΝΑΣ/ΕΤΟΣ:Μαρτιος/2024"_s));
    QVERIFY(text.contains(u"ΟΛΑ ΤΑ ΣΥΜΒΑΝΤΑ"_s));
    for (const char* date : {"01/03/2024 - 01:00", "01/03/2024 - 02:00", "02/03/2024 - 03:00",
                             "03/03/2024 - 04:00", "04/03/2024 - 05:00"})
      QVERIFY2(text.contains(QLatin1StringView(date)), date);
    QVERIFY(!text.contains(u"01/04/2024"_s));  // April is not March
    QVERIFY(!text.contains(u"05/03/2024"_s));  // nor another system
  }

  void statusReport() {
    const QString pdf = Out(u"status.pdf"_s);
    const Outcome o = Run({u"--report"_s, u"status"_s, u"--serial"_s, kFirst, u"--output"_s, pdf});
    QCOMPARE(o.code, 0);
    QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
    const QString text = PdfText(pdf);
    QVERIFY(text.contains(u"ΑΝΑΦΟΡΑ ΤΡΕΧΟΥΣΑΣ ΚΑΤΑΣΤΑΣΗΣ ΣΥΣΤΗΜΑΤΟΣ"_s));
    QVERIFY(text.contains(u"ΑΠΟΘΗΚΗ"_s));
  }

  // Readings with the decimal separator of the environment's locale, as the window shows them, and
  // with the Greek one where the environment sets none (a scheduled job's bare environment).
  void readingsInTheLocale_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("reading");
    QTest::newRow("nothing set") << QStringList{} << u"3,7"_s;
    QTest::newRow("LANG=C") << QStringList{u"LANG=C"_s} << u"3,7"_s;
    QTest::newRow("LANG=C.UTF-8") << QStringList{u"LANG=C.UTF-8"_s} << u"3,7"_s;
    QTest::newRow("LC_ALL=POSIX over LANG")
        << QStringList{u"LC_ALL=POSIX"_s, u"LANG=en_US.UTF-8"_s} << u"3,7"_s;
    QTest::newRow("LANG English") << QStringList{u"LANG=en_US.UTF-8"_s} << u"3.7"_s;
    QTest::newRow("LANG Greek") << QStringList{u"LANG=el_GR.UTF-8"_s} << u"3,7"_s;
    QTest::newRow("LC_NUMERIC over LANG")
        << QStringList{u"LANG=el_GR.UTF-8"_s, u"LC_NUMERIC=en_GB.UTF-8"_s} << u"3.7"_s;
  }
  void readingsInTheLocale() {
    QFETCH(QStringList, environment);
    QFETCH(QString, reading);
    scratch_->Db().Execute(
        u"INSERT INTO Sensors_Current_Condition (SeCC_SyI_Serialnumber, SeCC_Sensornumber, "
        u"SeCC_Currvalue) VALUES (?, 2, 3.7)"_s,
        {kFirst});
    QProcessEnvironment env;  // as env -i leaves it
    for (const QString& setting : environment)
      env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    const QString pdf = Out(u"locale.pdf"_s);
    const Outcome o = RunIn(env, {u"--config-dir"_s, Config(), u"--report"_s, u"status"_s,
                                  u"--serial"_s, kFirst, u"--output"_s, pdf});
    QCOMPARE(o.code, 0);
    QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
    const QString text = PdfText(pdf);
    QVERIFY2(text.contains(reading), qPrintable(text));
    const QString other = reading == u"3,7" ? u"3.7"_s : u"3,7"_s;
    QVERIFY2(!text.contains(other), qPrintable(text));
  }

  // The messages report: the list the messages window shows for the view, read at the time of
  // the job; an empty list still makes its file, which says so.
  void messagesReport_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("withFault");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("new, a fault") << u"new"_s << true
                                  << QStringList{u"ΝΕΑ ΜΗΝΥΜΑΤΑ"_s, u"(S-1)"_s,
                                                 u"ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE"_s};
    QTest::newRow("new, nothing") << u"new"_s << false
                                  << QStringList{u"ΔΕΝ ΥΠΑΡΧΟΥΝ ΝΕΑ ΜΗΝΥΜΑΤΑ"_s};
    QTest::newRow("archive, nothing")
        << u"archive"_s << false << QStringList{u"ΤΟ ΑΡΧΕΙΟ ΜΗΝΥΜΑΤΩΝ ΕΙΝΑΙ ΚΕΝΟ"_s};
  }
  void messagesReport() {
    QFETCH(QString, view);
    QFETCH(bool, withFault);
    QFETCH(QStringList, expected);
    if (withFault)
      scratch_->Db().Execute(
          u"INSERT INTO Systems_Faults (SyF_SyI_Serialnumber, SyF_Faulttype, "
          u"SyF_Faultinfo) VALUES (?, ?, ?)"_s,
          {kFirst, 1, 0});
    const QString pdf = Out(u"messages.pdf"_s);
    QFile::remove(pdf);
    const Outcome o =
        Run({u"--report"_s, u"messages"_s, u"--messages"_s, view, u"--output"_s, pdf});
    QCOMPARE(o.code, 0);
    QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
    const QString text = PdfText(pdf);
    QVERIFY(text.contains(AppTitle()));
    for (const QString& line : expected)
      QVERIFY2(text.contains(line), qPrintable(line + u"\n"_s + text));
  }

  void badOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString out = u"--output"_s;
    const QString file = u"x.pdf"_s;
    const auto events = [&](QStringList more) {
      return QStringList{u"--report"_s, u"events"_s, u"--serial"_s, kFirst, out, file} + more;
    };
    QTest::newRow("unknown option") << events({u"--colour"_s}) << u"Unknown option"_s;
    QTest::newRow("no report") << QStringList{u"--serial"_s, kFirst, out, file}
                               << u"--report is missing"_s;
    QTest::newRow("unknown report")
        << QStringList{u"--report"_s, u"graph"_s, out, file} << u"unknown report"_s;
    QTest::newRow("no output") << QStringList{u"--report"_s, u"events"_s, u"--serial"_s, kFirst}
                               << u"--output FILE or --printer NAME"_s;
    QTest::newRow("file and printer")
        << events({u"--printer"_s, u"P"_s}) << u"--output FILE or --printer NAME"_s;
    QTest::newRow("month 13") << events({u"--month"_s, u"13"_s}) << u"unknown month"_s;
    QTest::newRow("month word") << events({u"--month"_s, u"march"_s}) << u"unknown month"_s;
    QTest::newRow("year 1999") << events({u"--year"_s, u"1999"_s}) << u"unknown year"_s;
    QTest::newRow("month and whole year")
        << events({u"--month"_s, u"3"_s, u"--whole-year"_s}) << u"exclude each other"_s;
    QTest::newRow("source 21 by number")
        << events({u"--source"_s, u"21"_s}) << u"unknown event source"_s;
    QTest::newRow("source word") << events({u"--source"_s, u"doors"_s})
                                 << u"unknown event source"_s;
    QTest::newRow("kind") << events({u"--kind"_s, u"faults"_s}) << u"unknown kind"_s;
    QTest::newRow("events") << events({u"--events"_s, u"old"_s}) << u"unknown --events"_s;
    QTest::newRow("serial and all") << events({u"--all-systems"_s}) << u"--serial or --all"_s;
    QTest::newRow("events without system")
        << QStringList{u"--report"_s, u"events"_s, out, file} << u"--serial or --all"_s;
    QTest::newRow("status of all")
        << QStringList{u"--report"_s, u"status"_s, u"--all-systems"_s, out, file}
        << u"does not apply"_s;
    QTest::newRow("status without serial")
        << QStringList{u"--report"_s, u"status"_s, out, file} << u"give --serial"_s;
    QTest::newRow("month for status")
        << QStringList{u"--report"_s, u"status"_s, u"--serial"_s, kFirst,
                       u"--month"_s,  u"3"_s,      out,           file}
        << u"does not apply"_s;
    QTest::newRow("two reports") << events({u"--report"_s, u"status"_s})
                                 << u"--report is given more than once"_s;
    QTest::newRow("the same report twice")
        << events({u"--report=events"_s}) << u"--report is given more than once"_s;
    QTest::newRow("two serials") << events({u"--serial"_s, kSecond})
                                 << u"--serial is given more than once"_s;
    QTest::newRow("two files") << events({out, u"y.pdf"_s})
                               << u"--output is given more than once"_s;
    QTest::newRow("a switch twice")
        << QStringList{u"--report"_s,      u"events"_s, u"--all-systems"_s,
                       u"--all-systems"_s, out,         file}
        << u"--all-systems is given more than once"_s;
    QTest::newRow("config folder twice")
        << events({u"--config-dir"_s, u"/tmp"_s}) << u"--config-dir is given more than once"_s;
    QTest::newRow("empty file") << QStringList{u"--report"_s, u"events"_s, u"--serial"_s,
                                               kFirst,        out,         QString()}
                                << u"--output needs a value"_s;
    QTest::newRow("empty printer") << events({}).mid(0, 4) + QStringList{u"--printer"_s, QString()}
                                   << u"--printer needs a value"_s;
    QTest::newRow("empty serial") << QStringList{u"--report"_s, u"events"_s, u"--serial"_s,
                                                 QString(),     out,         file}
                                  << u"--serial needs a value"_s;
    QTest::newRow("messages view")
        << QStringList{u"--report"_s, u"messages"_s, u"--messages"_s, u"old"_s, out, file}
        << u"unknown --messages"_s;
  }
  void badOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QDir here(dir_.path());
    QStringList args = arguments;
    for (QString& a : args)
      if (a == u"x.pdf") a = Out(a);
    const Outcome o = Run(args);
    QCOMPARE(o.code, 2);
    QVERIFY2(o.err.contains(message), qPrintable(o.err));
    QVERIFY2(IsOneLine(o.err), qPrintable(o.err));
    QVERIFY(!QFile::exists(Out(u"x.pdf"_s)));
  }

  // An empty settings folder would be the current one: refused as any option without its value.
  void emptyConfigFolder() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"XDG_RUNTIME_DIR"_s);
    const QString pdf = Out(u"e.pdf"_s);
    const Outcome o =
        RunIn(env, {u"--config-dir="_s, u"--report"_s, u"messages"_s, u"--output"_s, pdf});
    QCOMPARE(o.code, 2);
    QVERIFY2(o.err.contains(u"--config-dir needs a value"_s), qPrintable(o.err));
    QVERIFY2(IsOneLine(o.err), qPrintable(o.err));
    QVERIFY(!QFile::exists(pdf));
  }

  void unknownSerial_data() {
    QTest::addColumn<QString>("report");
    QTest::newRow("events") << u"events"_s;
    QTest::newRow("status") << u"status"_s;
  }
  void unknownSerial() {
    QFETCH(QString, report);
    const Outcome o = Run({u"--report"_s, report, u"--serial"_s, u"S-1' OR '1'='1"_s, u"--output"_s,
                           Out(u"u.pdf"_s)});
    QCOMPARE(o.code, 3);
    QVERIFY2(o.err.contains(u"no system with the serial"_s), qPrintable(o.err));
    QVERIFY2(IsOneLine(o.err), qPrintable(o.err));
    QVERIFY(!QFile::exists(Out(u"u.pdf"_s)));
  }

  void sourceNotStored_data() {
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");
    QTest::newRow("one system") << QStringList{u"--serial"_s, kSecond} << u"bypasses"_s
                                << u"the system \"S'2\" has no events of the source \"bypasses\""_s;
    // The entry of all systems is not a system of its own, to be called unknown.
    QTest::newRow("all systems") << QStringList{u"--all-systems"_s} << u"3"_s
                                 << u"no system has events of the source \"3\""_s;
  }
  void sourceNotStored() {
    QFETCH(QStringList, system);
    QFETCH(QString, source);
    QFETCH(QString, message);
    const Outcome o = Run(QStringList{u"--report"_s, u"events"_s, u"--source"_s, source,
                                      u"--output"_s, Out(u"s.pdf"_s)} +
                          system);
    QCOMPARE(o.code, 3);
    QVERIFY2(o.err.contains(message), qPrintable(o.err));
    QVERIFY2(IsOneLine(o.err), qPrintable(o.err));
    QVERIFY(!QFile::exists(Out(u"s.pdf"_s)));
  }

  // A system that has never stored an event: the report of all its sources is one page with its
  // head and empty columns, so that a scheduled job still gets its file.
  void quietSystem() {
    AddSystem(scratch_->Db(), u"S-9"_s, u"ΒΙΤΡΙΝΑ"_s, 9, 0, 0);
    const QString pdf = Out(u"quiet.pdf"_s);
    const Outcome o =
        Run({u"--report"_s, u"events"_s, u"--serial"_s, u"S-9"_s, u"--output"_s, pdf});
    QCOMPARE(o.code, 0);
    const QString text = PdfText(pdf);
    QVERIFY(text.contains(u"ΣΥΣΤΗΜΑ:ΒΙΤΡΙΝΑ [9] (S-9) , ΠΡΟΕΛΕΥΣΗ/ΤΥΠΟΣ ΣΥΜΒΑΝΤΩΝ:ΟΛΑ/ΟΛΑ"_s));
    QVERIFY(text.contains(u"Σελίδα 1/1"_s));
    QVERIFY(!text.contains(u"/2024 - "_s));
  }

  void lostDatabase_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("not a database") << u"garbage"_s;
    QTest::newRow("tables gone") << u"empty"_s;
  }
  void lostDatabase() {
    QFETCH(QString, what);
    const QString file = Out(u"lost.db"_s);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (what == u"garbage") f.write(QByteArray(4096, 'x'));
    f.close();
    WriteSettings(file);
    const Outcome o =
        Run({u"--report"_s, u"events"_s, u"--all-systems"_s, u"--output"_s, Out(u"l.pdf"_s)});
    QCOMPARE(o.code, 1);
    QVERIFY2(o.err.contains(u"database error"_s), qPrintable(o.err));
    QVERIFY2(IsOneLine(o.err), qPrintable(o.err));
    QVERIFY(!QFile::exists(Out(u"l.pdf"_s)));
  }

  // A write-ahead-log file in a folder the job's account may not write, while its server is
  // stopped (no -wal or -shm beside it): SQLite cannot read it, and the line says why, as the
  // window's diagnosis does, rather than speaking of a write.
  void walFileWithoutItsServer() {
    QTemporaryDir dir;
    // Open to the account the program runs as (nobody, when the tests run as the superuser, for
    // whom no permission bit counts).
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), open));
    const QString share = dir.filePath(u"share"_s);
    const QString config = dir.filePath(u"config"_s);
    QVERIFY(QDir().mkpath(share) && QDir().mkpath(config));
    const QString path = share + u"/sxdb.db"_s;
    {
      Database db = Database::Open(SqliteForm(path, SqliteOpen::Create), QString(), u"maker"_s);
      db.Select(u"PRAGMA journal_mode=WAL"_s).Next();
      db.ExecuteScript(SchemaScript(Dialect::Sqlite));
      db.Close();
    }
    QVERIFY(!QFile::exists(path + u"-shm"_s));
    QFile ini(QDir(config).filePath(AppTitle() + u".ini"_s));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(u"[AppSettings]\nInit=1\nDBType=0\nDBFile=%1\n"_s.arg(path).toUtf8());
    ini.close();
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(path, readOnly));
    QVERIFY(QFile::setPermissions(share,
                                  readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"XDG_RUNTIME_DIR"_s);
    const QStringList arguments{u"--config-dir"_s, config,        u"--report"_s,
                                u"messages"_s,     u"--output"_s, Out(u"w.pdf"_s)};
    QProcess program;
    program.setProcessEnvironment(env);
    if (::geteuid() == 0)
      program.start(u"setpriv"_s, QStringList{u"--reuid=nobody"_s, u"--regid=nogroup"_s,
                                              u"--clear-groups"_s, u"--"_s, ClientPath()} +
                                      arguments);
    else
      program.start(ClientPath(), arguments);
    QVERIFY(program.waitForFinished(60000));
    QFile::setPermissions(share, open);
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(err.contains(DiagnosisTexts::kFolderNotWritable), qPrintable(err));
    QVERIFY2(IsOneLine(err), qPrintable(err));
  }

  // A stored server port the parameters dialog would refuse: refused with the dialog's message,
  // and no server is asked (the default port is never taken instead).
  void invalidServerPort_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    const QString notNumber = ParametersTexts::kServerPortNotNumber.toString();
    QTest::newRow("keywords after it") << u"55433 dbname=x"_s << notNumber;
    QTest::newRow("beyond a port") << u"99999999999"_s << notNumber;
    QTest::newRow("negative") << u"-1"_s << notNumber;
    QTest::newRow("empty") << QString() << ParametersTexts::kMissingServerPort.toString();
  }
  void invalidServerPort() {
    QFETCH(QString, port);
    QFETCH(QString, message);
    QFile ini(QDir(Config()).filePath(AppTitle() + u".ini"_s));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(
        u"[AppSettings]\nInit=1\nDBType=1\nDBDriver=QPSQL\nDBDataSource=sxdb\n"
        u"DBServerIP=127.0.0.1\nDBServerPORT=\"%1\"\n"_s.arg(port)
            .toUtf8());
    ini.close();
    const QString pdf = Out(u"p.pdf"_s);
    const Outcome o = Run({u"--report"_s, u"messages"_s, u"--output"_s, pdf});
    QCOMPARE(o.code, 1);
    QVERIFY2(o.err.contains(message), qPrintable(o.err));
    QVERIFY2(IsOneLine(o.err), qPrintable(o.err));
    QVERIFY(!QFile::exists(pdf));
  }

  // A report that cannot be written whole exits 4 with one line naming the file and the reason,
  // and an earlier report of that name stays as it was.
  void outputNotWritten_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("/dev/full") << u"/dev/full"_s << FileTexts::kNotRegularFile.toString();
    QTest::newRow("missing folder") << u"missing"_s << FileErrorText(ENOENT);
    QTest::newRow("file size limit") << u"limit"_s << FileTexts::kIncomplete.toString();
    QTest::newRow("full tmpfs") << u"tmpfs"_s << FileErrorText(ENOSPC);
  }
  void outputNotWritten() {
    QFETCH(QString, where);
    QFETCH(QString, reason);
    const FullDisk full(where == u"tmpfs" ? FullDisk::Kind::Tmpfs : FullDisk::Kind::SizeLimit);
    SKIP_UNLESS_READY(full);
    QString pdf = Out(u"events.pdf"_s);
    if (where == u"/dev/full") pdf = where;
    if (where == u"missing") pdf = Out(u"missing/events.pdf"_s);
    if (where == u"tmpfs" || where == u"limit") pdf = full.FilePath(u"events.pdf"_s);
    const QByteArray earlier = "%PDF-1.4 the earlier report, whole\n%%EOF\n";
    const bool regular = where != u"/dev/full" && where != u"missing";
    if (regular) QVERIFY(WriteContents(pdf, earlier));
    const Outcome o = Run({u"--report"_s, u"events"_s, u"--serial"_s, kFirst, u"--month"_s, u"3"_s,
                           u"--year"_s, u"2024"_s, u"--output"_s, pdf},
                          where == u"limit" ? full.InChild() : std::function<void()>());
    QCOMPARE(o.code, 4);
    QVERIFY2(IsOneLine(o.err), qPrintable(o.err));
    const QString line = LineNaming(o.err, pdf);
    QVERIFY2(line.contains(reason), qPrintable(o.err));
    if (regular) {
      QCOMPARE(Contents(pdf), earlier);
      QCOMPARE(LeftOver(QFileInfo(pdf).path(), {u"events.pdf"_s, u"config"_s}), QStringList());
    }
  }

  // A report killed while its file is written leaves the earlier report whole; the temporary it
  // leaves is named as one and goes with the next report into that file.
  void killedWhileWriting() {
    QTemporaryDir own;
    const QString pdf = own.filePath(u"events.pdf"_s);
    const QByteArray earlier = "%PDF-1.4 the earlier report, whole\n%%EOF\n";
    QVERIFY(WriteContents(pdf, earlier));
    const QStringList args{u"--report"_s, u"events"_s, u"--serial"_s, kFirst,        u"--month"_s,
                           u"3"_s,        u"--year"_s, u"2024"_s,     u"--output"_s, pdf};
    // Past 4 KB the kernel ends the program with SIGXFSZ, in the middle of the PDF.
    const Outcome killed = Run(args, [] { LimitChildFileSize(4096, SIG_DFL); });
    QCOMPARE(killed.code, -2);
    QCOMPARE(Contents(pdf), earlier);
    const QStringList left = LeftOver(own.path(), {u"events.pdf"_s});
    QCOMPARE(left.size(), 1);
    QVERIFY2(left[0].startsWith(u".events.pdf."_s) && left[0].endsWith(u".tmp"_s),
             qPrintable(left[0]));

    const Outcome next = Run(args);
    QCOMPARE(next.code, 0);
    QVERIFY(PdfText(pdf).contains(u"ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ"_s));
    QCOMPARE(LeftOver(own.path(), {u"events.pdf"_s}), QStringList());
  }

  // A job that could not be drawn whole into a full temporary folder is never handed to the
  // spooler: exit 4 with the printer and the reason.
  void printerWithFullTemporaryFolder_data() {
    QTest::addColumn<FullDisk::Kind>("disk");
    FullDisk::AddRows();
  }
  void printerWithFullTemporaryFolder() {
    QFETCH(FullDisk::Kind, disk);
    REQUIRE_PRIVATE_SPOOLER();
    const FullDisk full(disk);
    SKIP_UNLESS_READY(full);
    const Outcome o = Run({u"--report"_s, u"events"_s, u"--serial"_s, kFirst, u"--month"_s, u"3"_s,
                           u"--year"_s, u"2024"_s, u"--printer"_s, u"SentarixPDF"_s},
                          full.InChild(), full.Path());
    QCOMPARE(o.code, 4);
    QVERIFY2(IsOneLine(o.err), qPrintable(o.err));
    QVERIFY2(LineNaming(o.err, u"SentarixPDF"_s).contains(full.CutShortReason()),
             qPrintable(LineNaming(o.err, u"SentarixPDF"_s)));
  }

  void unknownPrinter() {
    const Outcome o = Run({u"--report"_s, u"events"_s, u"--serial"_s, kFirst, u"--printer"_s,
                           u"NoSuchPrinterHere"_s});
    QCOMPARE(o.code, 4);
    QVERIFY2(o.err.contains(u"NoSuchPrinterHere"_s), qPrintable(o.err));
    QVERIFY2(IsOneLine(o.err), qPrintable(o.err));
  }

  // A file that cannot be written: the run's own line, and no warning of the painter's.
  void unwritableOutput() {
    const QString pdf = Out(u"no-such-folder/x.pdf"_s);
    const Outcome o = Run({u"--report"_s, u"events"_s, u"--serial"_s, kFirst, u"--output"_s, pdf});
    QCOMPARE(o.code, 4);
    QVERIFY2(o.err.contains(pdf), qPrintable(o.err));
    QVERIFY2(IsOneLine(o.err), qPrintable(o.err));
  }

  // On a named printer of the private spooler: the job comes out with the report in it.
  void onAPrinter() {
    const QString out = qEnvironmentVariable("SENTARIX_TEST_CUPS_OUT");
    if (out.isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
      if (qEnvironmentVariableIsSet("SENTARIX_REQUIRE_CUPS"))
        QFAIL("SENTARIX_REQUIRE_CUPS is set but no spooler is named");
      QSKIP("no private print spooler (scripts/cups-scratch)");
    }
    const QStringList before = QDir(out).entryList({u"job-*.pdf"_s});
    const Outcome o = Run({u"--report"_s, u"events"_s, u"--serial"_s, kFirst, u"--month"_s, u"3"_s,
                           u"--year"_s, u"2024"_s, u"--printer"_s, u"SentarixPDF"_s});
    QCOMPARE(o.code, 0);
    // Other tests print on the same spooler at the same time: this job is the new events report
    // (the backend renames a job into place only when it is whole).
    QString text;
    QStringList seen = before;
    QElapsedTimer waited;
    waited.start();
    while (text.isEmpty() && waited.elapsed() < 30000) {
      for (const QString& name : QDir(out).entryList({u"job-*.pdf"_s})) {
        if (seen.contains(name)) continue;
        seen << name;
        const QString candidate = PdfText(QDir(out).filePath(name));
        if (candidate.contains(u"ΑΡΧΕΙΟ ΣΥΜΒΑΝΤΩΝ"_s)) text = candidate;
      }
      if (text.isEmpty()) QTest::qWait(100);
    }
    QVERIFY2(!text.isEmpty(), "the job did not come out of the spooler");
    QVERIFY(text.contains(u"04/03/2024 - 05:00"_s));
  }

  // A printer that refuses the job: a clear message and a non-zero exit.
  void refusedByThePrinter() {
    REQUIRE_PRIVATE_SPOOLER();
    const Outcome o = Run({u"--report"_s, u"events"_s, u"--serial"_s, kFirst, u"--month"_s, u"3"_s,
                           u"--year"_s, u"2024"_s, u"--printer"_s, u"SentarixRefuse"_s});
    QCOMPARE(o.code, 4);
    QVERIFY2(o.err.contains(u"SentarixRefuse"_s), qPrintable(o.err));
  }

  // The command line prints exactly what the window lists for the same choices: the same PDF
  // text as the window's rows laid out with the window's control texts.
  void sameAsTheWindow_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("events");
    QTest::addColumn<bool>("wholeYear");
    QTest::newRow("one system, all")
        << kFirst << 0 << u"all"_s << 2 << u"all"_s << 1 << u"all"_s << false;
    QTest::newRow("one system, new")
        << kFirst << 0 << u"all"_s << 0 << u"alarms"_s << 0 << u"new"_s << false;
    QTest::newRow("point 2 restorations")
        << kFirst << 2 << u"2"_s << 1 << u"restorations"_s << 1 << u"all"_s << false;
    QTest::newRow("bypasses") << kFirst << 25 << u"bypasses"_s << 2 << u"all"_s << 1 << u"all"_s
                              << true;
    QTest::newRow("all systems, points")
        << u"*"_s << -1 << u"points"_s << 2 << u"all"_s << 1 << u"all"_s << true;
    QTest::newRow("all systems, sensor faults")
        << u"*"_s << 22 << u"sensor-faults"_s << 0 << u"alarms"_s << 0 << u"new"_s << false;
  }
  void sameAsTheWindow() {
    QFETCH(QString, serial);
    QFETCH(int, code);
    QFETCH(QString, source);
    QFETCH(int, type);
    QFETCH(QString, kind);
    QFETCH(int, listed);
    QFETCH(QString, events);
    QFETCH(bool, wholeYear);

    // The window, its choices made with its controls.
    SharedConnection::OpenForm(scratch_->Form(), scratch_->Password());
    std::vector<EventListRow> rows;
    EventsReportChoices choices;
    {
      SystemSerials serials;
      Eventsfrm w(serials);
      w.show();
      w.MonthSelect()->setCurrentIndex(wholeYear ? kWholeYearIndex : 2);
      w.YearSelect()->setCurrentIndex(24);
      w.FillSystemSelector(0, SystemsOffered::EachAndAll);
      const int systemIndex =
          serial == u"*" ? w.SystemSelect()->count() - 1 : int(serials.list.indexOf(serial));
      w.SystemSelect()->setCurrentIndex(systemIndex);
      int sourceIndex = -1;
      for (size_t i = 0; i < w.Choices().size(); ++i)
        if (w.Choices()[i].code == code) sourceIndex = int(i);
      QVERIFY(sourceIndex >= 0);
      w.SensorSelect()->setCurrentIndex(sourceIndex);
      w.Option1(listed)->click();
      if (w.Option2(type)->isEnabled()) w.Option2(type)->click();
      QVERIFY(w.Model()->rowCount() > 0);
      rows = w.Model()->Rows();
      choices = {w.SystemSelect()->currentText(),
                 w.SensorSelect()->currentText(),
                 w.Option2(0)->isEnabled() ? TypeOptions::Apply : TypeOptions::DoNotApply,
                 EventTypeFilter(type),
                 w.MonthSelect()->currentText(),
                 w.YearSelect()->currentText(),
                 ListedEvents(listed)};
    }
    SharedConnection::Close();
    const QString fromWindow = Out(u"window.pdf"_s);
    PrintReportToPdf(fromWindow, kEventsReportOrientation, AppTitle(),
                     [&](PageModel& page) { PrintEventsReport(page, choices, rows); });

    const QString fromCommand = Out(u"command.pdf"_s);
    QStringList args{u"--report"_s, u"events"_s, u"--source"_s, source,
                     u"--kind"_s,   kind,        u"--events"_s, events,
                     u"--year"_s,   u"2024"_s,   u"--output"_s, fromCommand};
    args << (serial == u"*" ? QStringList{u"--all-systems"_s} : QStringList{u"--serial"_s, serial});
    args << (wholeYear ? QStringList{u"--whole-year"_s} : QStringList{u"--month"_s, u"3"_s});
    const Outcome o = Run(args);
    QCOMPARE(o.code, 0);
    const QString expected = PdfText(fromWindow);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(PdfText(fromCommand), expected);
  }
};

QTEST_MAIN(TestCommandLineReports)
#include "tst_command_line_reports.moc"
