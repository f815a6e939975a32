#include "app/StoredSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/SettingsStore.h"

namespace {

constexpr auto kDefaultsName = "sentarix-defaults.ini";

}  // namespace

QString InstalledDefaultsPath() {
  return InstalledDefaultsPath(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                            : QString());
}

QString InstalledDefaultsPath(const QString& programFolder) {
  const QString name = QString::fromLatin1(kDefaultsName);
  const QString subfolder = QStringLiteral("sentarix/");
  QStringList candidates;
  if (!programFolder.isEmpty()) {
    const QDir program(programFolder);
    candidates << program.filePath(name);
    // The installation's own: the folder from the program's to the configuration folder is
    // fixed by the layout of the installation.
    if (!QStringLiteral(SENTARIX_DEFAULTS_FROM_PROGRAM).isEmpty())
      candidates << QDir::cleanPath(
          program.filePath(QStringLiteral(SENTARIX_DEFAULTS_FROM_PROGRAM)) + u'/' + name);
  }
  candidates << QDir::cleanPath(QStringLiteral(SENTARIX_DEFAULTS_DIR) + u'/' + name);
  QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
  dirs << QStringLiteral("/etc/xdg");
  for (const QString& dir : dirs) candidates << QDir(dir).filePath(subfolder + name);
  for (const QString& path : candidates)
    if (QFileInfo::exists(path)) return path;
  return QString();
}

QString InstalledDefault(const QString& key) {
  const QString path = InstalledDefaultsPath();
  if (path.isEmpty()) return QString();
  return ReadIniValue(path, SettingsKeys::AppSettings, key);
}

ConnectionSettings ReadConnectionSettings(const QString& password) {
  using namespace SettingsKeys;
  ConnectionSettings s;
  s.dbType = SettingsStore::Read(AppSettings, DBType);
  s.dbFile = SettingsStore::Read(AppSettings, DBFile);
  s.dbDataSource = SettingsStore::Read(AppSettings, DBDataSource);
  s.dbServerIp = SettingsStore::Read(AppSettings, DBServerIP);
  s.dbServerPort = SettingsStore::Read(AppSettings, DBServerPORT);
  s.dbUser = SettingsStore::Read(AppSettings, DBUser, InstalledDefault(DBUser));
  s.dbPassword = password;
  s.dbDriver = SettingsStore::Read(AppSettings, DBDriver);
  s.odbcDriver = SettingsStore::Read(AppSettings, DBOdbcDriver);
  return s;
}

qint16 StoredDatabaseKind() {
  return DatabaseKind(SettingsStore::Read(SettingsKeys::AppSettings, SettingsKeys::DBType));
}
