// An installation under any prefix finds the defaults it installed: the program looks for them
// from its own folder, where `cmake --install --prefix P` put them beside it.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/SettingsStore.h"
#include "app/StoredSettings.h"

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

    // The installation moved elsewhere as a whole still finds its own.
    const QString moved = prefix.filePath(QStringLiteral("moved"));
    QVERIFY(QDir().mkpath(moved));
    QVERIFY(QDir().rename(prefix.filePath(QStringLiteral("bin")), moved + u"/bin"_qs));
    QVERIFY(QDir().rename(prefix.filePath(QStringLiteral("etc")), moved + u"/etc"_qs));
    QCOMPARE(QFileInfo(InstalledDefaultsPath(moved + u"/bin"_qs)).canonicalFilePath(),
             QFileInfo(moved + u"/etc/xdg/sentarix/sentarix-defaults.ini"_qs).canonicalFilePath());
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
