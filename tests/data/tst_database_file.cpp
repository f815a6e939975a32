// The database file is the server's: the client opens it as it is (its journal mode, its
// permissions), notices when it is deleted or replaced, and explains a file it may not read.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/DatabaseCall.h"
#include "app/DiagnosisTexts.h"
#include "data/SchemaScripts.h"
#include "data/SharedConnection.h"

namespace {

// Makes a database file with one system and the given journal mode, and closes it.
void MakeDatabase(const QString& path, const QString& serial, const QString& journalMode) {
  Database db =
      Database::Open(SqliteForm(path, SqliteOpen::Create), QString(), QStringLiteral("maker"));
  db.Select(QStringLiteral("PRAGMA journal_mode=%1").arg(journalMode)).Next();
  db.ExecuteScript(SchemaScript(Dialect::Sqlite));
  db.Execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
                            "SyI_Systemname, SyI_Used) VALUES (?, 1, 'x', 1)"),
             {serial});
  db.Close();
}

// The file format's write and read versions: 1,1 for a rollback journal, 2,2 for WAL.
QByteArray FormatVersions(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(20).mid(18, 2);
}

ConnectionSettings FileSettings(const QString& path) {
  ConnectionSettings settings;
  settings.dbType = QStringLiteral("0");
  settings.dbFile = path;
  return settings;
}

QStringList Serials(const Database& db) {
  const Rows rows = db.SelectRows(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
  QStringList serials;
  for (int r = 0; r < rows.Count(); ++r) serials << rows.Text(r, 0);
  return serials;
}

bool IsSuperuser() {
  return ::geteuid() == 0;
}

// Runs the open probe on `path` as an ordinary account: as `nobody` when the tests run as the
// superuser, for whom permission bits do not stop a read or a write. Its output lines.
QStringList RunProbe(const QString& path) {
  QProcess probe;
  if (IsSuperuser())
    probe.start(
        QStringLiteral("setpriv"),
        {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
         QStringLiteral("--clear-groups"), QStringLiteral("--"), QStringLiteral(OPEN_PROBE), path});
  else
    probe.start(QStringLiteral(OPEN_PROBE), {path});
  if (!probe.waitForFinished(60000)) return {QStringLiteral("probe did not finish")};
  return QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// A folder the probe's account may enter, inside a temporary folder of the superuser's.
QString OpenFolder(const QTemporaryDir& dir, const QString& name) {
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                        QFile::ExeGroup);
  const QString folder = dir.filePath(name);
  QDir().mkpath(folder);
  return folder;
}

constexpr QFile::Permissions kReadOnly =
    QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;  // 444
constexpr QFile::Permissions kReadOnlyFolder =
    kReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;  // 555

}  // namespace

class TestDatabaseFile : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { SharedConnection::Close(); }

  void journalModeAndHeaderUnchanged_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("versions");
    QTest::addColumn<QString>("reported");
    QTest::newRow("rollback journal") << "DELETE" << QByteArray("\1\1", 2) << "delete";
    QTest::newRow("write-ahead log") << "WAL" << QByteArray("\2\2", 2) << "wal";
  }
  void journalModeAndHeaderUnchanged() {
    QFETCH(QString, mode);
    QFETCH(QByteArray, versions);
    QFETCH(QString, reported);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sxdb.db"));
    MakeDatabase(path, QStringLiteral("S1"), mode);
    QCOMPARE(FormatVersions(path), versions);

    SharedConnection::Open(FileSettings(path));
    QCOMPARE(RunOnDatabase(Serials), QStringList{QStringLiteral("S1")});
    SharedConnection::Reopen();
    QVERIFY(RunOnDatabase([](const Database& db) {
      return db.Exists(QStringLiteral("SELECT * FROM Systems_Info"));
    }));
    if (mode == u"DELETE") {
      // While the client is connected, nothing of the other journal mode appears.
      QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
      QVERIFY(!QFile::exists(path + QStringLiteral("-shm")));
    }
    SharedConnection::Close();

    QCOMPARE(FormatVersions(path), versions);
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(path + QStringLiteral("-shm")));
    Database check = Database::Open(SqliteForm(path), QString(), QStringLiteral("check"));
    QCOMPARE(check.SelectRows(QStringLiteral("PRAGMA journal_mode")).Text(0, 0), reported);
    check.Close();
  }

  void replacedFileIsOpenedAfresh() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sxdb.db"));
    MakeDatabase(path, QStringLiteral("OLD"), QStringLiteral("DELETE"));
    SharedConnection::Open(FileSettings(path));
    QCOMPARE(RunOnDatabase(Serials), QStringList{QStringLiteral("OLD")});

    // The server's file is deleted and a new one made at the same path.
    QVERIFY(QFile::remove(path));
    MakeDatabase(path, QStringLiteral("NEW"), QStringLiteral("DELETE"));
    QCOMPARE(RunOnDatabase(Serials), QStringList{QStringLiteral("NEW")});
    QCOMPARE(RunOnDatabase(Serials), QStringList{QStringLiteral("NEW")});

    // Replaced by renaming a finished file over it, as the demo generator does.
    const QString built = dir.filePath(QStringLiteral("built.db"));
    MakeDatabase(built, QStringLiteral("RENAMED"), QStringLiteral("DELETE"));
    QVERIFY(std::rename(QFile::encodeName(built).constData(),
                        QFile::encodeName(path).constData()) == 0);
    QCOMPARE(RunOnDatabase(Serials), QStringList{QStringLiteral("RENAMED")});
  }

  void deletedFileFailsUntilItIsBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sxdb.db"));
    MakeDatabase(path, QStringLiteral("OLD"), QStringLiteral("DELETE"));
    SharedConnection::Open(FileSettings(path));
    QVERIFY(QFile::remove(path));
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        RunOnDatabase(Serials);
        QFAIL("a deleted file must not be read as the live one");
      } catch (const DbError& e) {
        QVERIFY2(e.Description().contains(path), qPrintable(e.Description()));
      }
    }
    MakeDatabase(path, QStringLiteral("BACK"), QStringLiteral("DELETE"));
    QCOMPARE(RunOnDatabase(Serials), QStringList{QStringLiteral("BACK")});
  }

  void failedReopenIsTriedAgain() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sxdb.db"));
    MakeDatabase(path, QStringLiteral("OLD"), QStringLiteral("DELETE"));
    SharedConnection::Open(FileSettings(path));
    // Another file at the path that is not a database yet (being copied in, say).
    QVERIFY(QFile::remove(path));
    {
      QFile partial(path);
      QVERIFY(partial.open(QIODevice::WriteOnly));
      partial.write("not yet");
    }
    QVERIFY_THROWS_EXCEPTION(DbError, RunOnDatabase([](const Database&) {}));
    QVERIFY(QFile::remove(path));
    MakeDatabase(path, QStringLiteral("DONE"), QStringLiteral("DELETE"));
    QCOMPARE(RunOnDatabase(Serials), QStringList{QStringLiteral("DONE")});
  }

  void readOnlyFileOpensAndRefusesCommands() {
    QTemporaryDir dir;
    const QString folder = OpenFolder(dir, QStringLiteral("share"));
    const QString path = folder + QStringLiteral("/sxdb.db");
    MakeDatabase(path, QStringLiteral("S1"), QStringLiteral("DELETE"));
    const QByteArray before = FormatVersions(path);
    QVERIFY(QFile::setPermissions(path, kReadOnly));
    QVERIFY(QFile::setPermissions(folder, kReadOnlyFolder));

    const QStringList lines = RunProbe(path);
    QFile::setPermissions(folder, kReadOnlyFolder | QFile::WriteOwner);
    QVERIFY2(lines.size() == 3, qPrintable(lines.join(u'\n')));
    QCOMPARE(lines[0], QStringLiteral("opened"));
    QCOMPARE(lines[1], QStringLiteral("read 1"));
    QVERIFY2(lines[2].startsWith(u"command failed: ") && lines[2].contains(u"readonly"),
             qPrintable(lines[2]));
    QCOMPARE(FormatVersions(path), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("sxdb.db")});
  }

  // A write-ahead-log file can be read from a folder the account may not write while the server
  // has it open (its -wal and -shm are there); without them SQLite cannot read it at all, and
  // the operator is told why.
  void walFileInReadOnlyFolder_data() {
    QTest::addColumn<bool>("serverConnected");
    QTest::newRow("server connected") << true;
    QTest::newRow("server not running") << false;
  }
  void walFileInReadOnlyFolder() {
    QFETCH(bool, serverConnected);
    QTemporaryDir dir;
    const QString folder = OpenFolder(dir, QStringLiteral("share"));
    const QString path = folder + QStringLiteral("/sxdb.db");
    MakeDatabase(path, QStringLiteral("S1"), QStringLiteral("WAL"));
    Database server;
    if (serverConnected) {
      server = Database::Open(SqliteForm(path), QString(), QStringLiteral("server"));
      server.Execute(QStringLiteral("UPDATE Systems_Info SET SyI_Systemname = 'y'"));
      QVERIFY(QFile::exists(path + QStringLiteral("-shm")));
    }
    for (const QString& name : QDir(folder).entryList(QDir::Files))
      QVERIFY(QFile::setPermissions(folder + u'/' + name, kReadOnly));
    QVERIFY(QFile::setPermissions(folder, kReadOnlyFolder));
    const QStringList lines = RunProbe(path);
    QFile::setPermissions(folder, kReadOnlyFolder | QFile::WriteOwner);
    server.Close();
    if (serverConnected) {
      QVERIFY2(lines.size() == 3, qPrintable(lines.join(u'\n')));
      QCOMPARE(lines[1], QStringLiteral("read 1"));
    } else {
      QVERIFY2(lines.size() == 1, qPrintable(lines.join(u'\n')));
      QVERIFY2(lines[0].contains(DiagnosisTexts::kFolderNotWritable), qPrintable(lines[0]));
    }
  }

  void unreadableFileIsAPermissionProblem_data() {
    QTest::addColumn<bool>("folderClosed");
    QTest::newRow("file without read permission") << false;
    QTest::newRow("folder without permission to enter") << true;
  }
  void unreadableFileIsAPermissionProblem() {
    QFETCH(bool, folderClosed);
    QTemporaryDir dir;
    const QString folder = OpenFolder(dir, QStringLiteral("share"));
    const QString path = folder + QStringLiteral("/sxdb.db");
    MakeDatabase(path, QStringLiteral("S1"), QStringLiteral("DELETE"));
    if (folderClosed)
      QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner));
    else
      QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));

    if (!IsSuperuser()) QCOMPARE(ProbeDatabaseFile(path), DatabaseFileKind::Unreadable);
    const QStringList lines = RunProbe(path);
    QFile::setPermissions(folder, kReadOnlyFolder | QFile::WriteOwner);
    QVERIFY2(lines.size() == 1, qPrintable(lines.join(u'\n')));
    QVERIFY2(lines[0].startsWith(u"open failed: "), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(DiagnosisTexts::kNoReadPermission), qPrintable(lines[0]));
    QVERIFY(!lines[0].contains(u"Unrecognized database format"));
    QVERIFY(!lines[0].contains(u"Could not find file"));
  }

  // A connection that may only read, as the superuser's own check of the same refusal.
  void readOnlyConnectionRefusesWrites() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sxdb.db"));
    MakeDatabase(path, QStringLiteral("S1"), QStringLiteral("DELETE"));
    ConnectionForm form = SqliteForm(path);
    form.databaseName.replace(QStringLiteral("mode=rw"), QStringLiteral("mode=ro"));
    SharedConnection::OpenForm(form, QString());
    QCOMPARE(RunOnDatabase(Serials), QStringList{QStringLiteral("S1")});
    try {
      RunOnDatabase([](const Database& db) {
        db.Execute(QStringLiteral("UPDATE Systems_Info SET SyI_Systemname = 'y'"));
      });
      QFAIL("a write on a read-only database must fail");
    } catch (const DbError& e) {
      QVERIFY2(e.Description().contains(u"readonly"), qPrintable(e.Description()));
    }
  }
};

QTEST_GUILESS_MAIN(TestDatabaseFile)
#include "tst_database_file.moc"
