#include "app/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "app/AppTexts.h"

namespace {

QString& MovedFolder() {
  static QString folder;
  return folder;
}

QString KeyPath(const QString& section, const QString& key) {
  return section + u'/' + key;
}

}  // namespace

void SettingsStore::SetFolder(const QString& folder) {
  MovedFolder() = folder;
}

QString SettingsStore::Folder() {
  if (!MovedFolder().isEmpty()) return MovedFolder();
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SettingsStore::FilePath() {
  return QDir(Folder()).filePath(AppTitle() + QStringLiteral(".ini"));
}

QString SettingsStore::Read(const QString& section, const QString& key,
                            const QString& defaultValue) {
  const QSettings settings(FilePath(), QSettings::IniFormat);
  const QVariant value = settings.value(KeyPath(section, key));
  return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::Write(const QString& section, const QString& key, const QString& value) {
  QDir().mkpath(Folder());
  QSettings settings(FilePath(), QSettings::IniFormat);
  settings.setValue(KeyPath(section, key), value);
  settings.sync();
}

bool SettingsStore::Contains(const QString& section, const QString& key) {
  const QSettings settings(FilePath(), QSettings::IniFormat);
  return settings.contains(KeyPath(section, key));
}
