// A second start with the same settings folder ends at once and brings the running program to the
// front; with a settings folder of its own it is an instance of its own. The programs run as
// processes on the offscreen platform, each telling on standard error what a second start did.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/AppTexts.h"
#include "client/ShellFixture.h"
#include "support/FrozenProcess.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;

namespace {

const QString kListening = u"listening at"_s;
const QString kToFront = u"brought to the front: Mainfrm"_s;

// A program started on `configDir`, running until the test ends.
class Running {
 public:
  Running(const QProcessEnvironment& env, const QString& configDir) {
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(CLIENT_PROGRAM), {u"--config-dir"_s, configDir});
  }
  ~Running() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
  }
  // What it has written on standard error so far.
  QString Err() {
    err_ += QString::fromUtf8(process_.readAllStandardError());
    return err_;
  }
  qsizetype Count(const QString& line) { return Err().count(line); }
  bool IsRunning() const { return process_.state() == QProcess::Running; }
  qint64 Pid() const { return process_.processId(); }

 private:
  QProcess process_;
  QString err_;
};

}  // namespace

class TestSecondStart : public QObject {
  Q_OBJECT

  std::unique_ptr<ScratchDatabase> db_;
  std::unique_ptr<QTemporaryDir> dir_;
  QProcessEnvironment env_;

  QString Config(const QString& name) const { return dir_->filePath(name); }

  void WriteSettings(const QString& name) const {
    QVERIFY(QDir().mkpath(Config(name)));
    QFile ini(QDir(Config(name)).filePath(AppTitle() + u".ini"_s));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(
        u"[AppSettings]\nInit=1\nDBType=0\nDBFile=%1\n\n[SPS]\nSP1=1234\n"_s.arg(db_->Location())
            .toUtf8());
  }

  // A second start on `name`: it ends at once, with nothing to say.
  void StartAgain(const QString& name) const {
    QProcess again;
    again.setProcessEnvironment(env_);
    again.start(QStringLiteral(CLIENT_PROGRAM), {u"--config-dir"_s, Config(name)});
    QVERIFY(again.waitForFinished(30000));
    QCOMPARE(again.exitStatus(), QProcess::NormalExit);
    QCOMPARE(again.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(again.readAllStandardError()), QString());
  }

  // Starts again on `name` until `first` has its main window up and brings it to the front.
  void StartAgainUntilInFront(const QString& name, Running& first) const {
    QTRY_VERIFY_WITH_TIMEOUT(first.Err().contains(kListening), 30000);
    const qsizetype before = first.Count(kToFront);
    for (int attempt = 0; attempt < 300 && first.Count(kToFront) == before; ++attempt) {
      StartAgain(name);
      QTest::qWait(100);
    }
    QVERIFY2(first.Count(kToFront) == before + 1, qPrintable(first.Err()));
  }

 private slots:
  void init() {
    db_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    AddSystem(db_->Db(), u"S-1"_s, u"ΑΠΟΘΗΚΗ"_s, 1);
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir().mkpath(dir_->filePath(u"runtime"_s)));
    QFile::setPermissions(dir_->filePath(u"runtime"_s),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteSettings(u"a"_s);
    WriteSettings(u"b"_s);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env_.insert(u"XDG_RUNTIME_DIR"_s, dir_->filePath(u"runtime"_s));
    env_.insert(u"QT_LOGGING_RULES"_s, u"sentarix.instance.info=true"_s);
    // Nobody's keychain: the password's default applies at once.
    env_.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent"_s);
  }
  void cleanup() {
    dir_.reset();
    db_.reset();
  }

  void secondStartBringsTheFirstToTheFront() {
    Running first(env_, Config(u"a"_s));
    StartAgainUntilInFront(u"a"_s, first);
    // Every later start does it again, and the first keeps running.
    StartAgain(u"a"_s);
    QTRY_COMPARE_WITH_TIMEOUT(first.Count(kToFront), 2, 30000);
    QVERIFY(first.IsRunning());
  }

  // Two settings folders are two programs: each second start reaches only its own.
  void otherSettingsFolderIsAnotherProgram() {
    Running first(env_, Config(u"a"_s));
    StartAgainUntilInFront(u"a"_s, first);
    Running other(env_, Config(u"b"_s));
    QTRY_VERIFY_WITH_TIMEOUT(other.Err().contains(kListening), 30000);
    QVERIFY(other.IsRunning());
    StartAgainUntilInFront(u"b"_s, other);
    StartAgain(u"b"_s);
    QTRY_COMPARE_WITH_TIMEOUT(other.Count(kToFront), 2, 30000);
    QCOMPARE(first.Count(kToFront), 1);
    QVERIFY(first.IsRunning());
  }

  // A first program that never answers (stopped) does not hold the second one up for good.
  void silentFirstStillEndsTheSecond() {
    Running first(env_, Config(u"a"_s));
    StartAgainUntilInFront(u"a"_s, first);
    {
      const FrozenProcess frozen(first.Pid());
      QVERIFY(frozen.Stopped());
      StartAgain(u"a"_s);
    }
    // Woken up, the first one answers what was asked meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(first.Count(kToFront), 2, 30000);
  }
};

QTEST_GUILESS_MAIN(TestSecondStart)
#include "tst_second_start.moc"
