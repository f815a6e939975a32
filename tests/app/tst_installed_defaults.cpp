// An installation under any prefix finds the defaults and the data it installed: the program looks
// for them from its own folder, where `cmake --install --prefix P` put them beside it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/InstalledFiles.h"
#include "app/SettingsStore.h"
#include "app/StoredSettings.h"

namespace {

const QString kTemplate = QStringLiteral("TEMPLATEv2.xls");

}  // namespace

class TestInstalledDefaults : public QObject {
  Q_OBJECT
 private slots:
  void installUnderATemporaryPrefix() {
    QTemporaryDir prefix;
    // Nothing from the machine's own configuration folders.
    qputenv("XDG_CONFIG_DIRS", prefix.filePath(QStringLiteral("nowhere")).toLocal8Bit());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_PROGRAM),
                  {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                   QStringLiteral("--prefix"), prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());

    const QString program = prefix.filePath(QStringLiteral("bin/sentarix-client"));
    QVERIFY(QFileInfo(program).isExecutable());
    const QString defaults =
        prefix.filePath(QStringLiteral("etc/xdg/sentarix/sentarix-defaults.ini"));
    QVERIFY(QFileInfo::exists(defaults));

    const QString found = InstalledDefaultsPath(QFileInfo(program).absolutePath());
    QCOMPARE(QFileInfo(found).canonicalFilePath(), QFileInfo(defaults).canonicalFilePath());
    QCOMPARE(ReadIniValue(found, SettingsKeys::AppSettings, SettingsKeys::DBUser),
             QStringLiteral("sentarix"));
    QVERIFY(!ReadIniValue(found, SettingsKeys::AppSettings, SettingsKeys::DBPassword).isEmpty());
    // It holds the password's default: nobody outside its owner and group reads it.
    QVERIFY(!(QFileInfo(defaults).permissions() & (QFile::ReadOther | QFile::WriteOther)));

    // The export template in the data folder, and nothing but the program in bin/: no developer
    // tool, no template.
    const QString templateFile = prefix.filePath(u"share/sentarix/"_qs + kTemplate);
    QVERIFY(QFileInfo::exists(templateFile));
    QCOMPARE(QDir(prefix.filePath(QStringLiteral("bin"))).entryList(QDir::Files),
             QStringList{QStringLiteral("sentarix-client")});
    QCOMPARE(InstalledDataPath(QFileInfo(program).absolutePath(), kTemplate), templateFile);

    // The installation moved elsewhere as a whole still finds its own.
    const QString moved = prefix.filePath(QStringLiteral("moved"));
    QVERIFY(QDir().mkpath(moved));
    QVERIFY(QDir().rename(prefix.filePath(QStringLiteral("bin")), moved + u"/bin"_qs));
    QVERIFY(QDir().rename(prefix.filePath(QStringLiteral("etc")), moved + u"/etc"_qs));
    QVERIFY(QDir().rename(prefix.filePath(QStringLiteral("share")), moved + u"/share"_qs));
    QCOMPARE(QFileInfo(InstalledDefaultsPath(moved + u"/bin"_qs)).canonicalFilePath(),
             QFileInfo(moved + u"/etc/xdg/sentarix/sentarix-defaults.ini"_qs).canonicalFilePath());
    QCOMPARE(InstalledDataPath(moved + u"/bin"_qs, kTemplate),
             moved + u"/share/sentarix/"_qs + kTemplate);
  }

  // The template beside the program (the build tree) comes first; then the installation's data
  // folder; when it is nowhere, the path beside the program, which the export's failure names.
  void dataFileLookup_data() {
    QTest::addColumn<bool>("besideProgram");
    QTest::addColumn<bool>("inDataFolder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("beside the program first") << true << true << u"bin/"_qs;
    QTest::newRow("only beside the program") << true << false << u"bin/"_qs;
    QTest::newRow("in the data folder") << false << true << u"share/sentarix/"_qs;
    QTest::newRow("nowhere") << false << false << u"bin/"_qs;
  }
  void dataFileLookup() {
    QFETCH(bool, besideProgram);
    QFETCH(bool, inDataFolder);
    QFETCH(QString, expected);
    QTemporaryDir prefix;
    QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("bin"))));
    QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("share/sentarix"))));
    auto place = [&](const QString& folder) {
      QFile file(prefix.filePath(folder + kTemplate));
      QVERIFY(file.open(QIODevice::WriteOnly));
    };
    if (besideProgram) place(u"bin/"_qs);
    if (inDataFolder) place(u"share/sentarix/"_qs);
    QCOMPARE(InstalledDataPath(prefix.filePath(QStringLiteral("bin")), kTemplate),
             prefix.filePath(expected + kTemplate));
  }

  void noDefaultsAnywhere() {
    QTemporaryDir empty;
    qputenv("XDG_CONFIG_DIRS", empty.path().toLocal8Bit());
    // A folder with no installation around it finds only what the machine has installed.
    const QString found = InstalledDefaultsPath(empty.path());
    QVERIFY(found.isEmpty() || !found.startsWith(empty.path()));
  }
};

QTEST_GUILESS_MAIN(TestInstalledDefaults)
#include "tst_installed_defaults.moc"
