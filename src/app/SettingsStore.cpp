#include "app/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <optional>

#include "app/AppTexts.h"

namespace {

QString& MovedFolder() {
  static QString folder;
  return folder;
}

QString KeyPath(const QString& section, const QString& key) {
  return section + u'/' + key;
}

// The text after '=' on the last line of `key` in `section`, as it stands in the file, or none.
// QSettings reads an unquoted "a,b" as the list {"a", "b"}; the setting is the whole text.
std::optional<QString> RawLineValue(const QString& iniFile, const QString& section,
                                    const QString& key) {
  QFile file(iniFile);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  QString current;
  std::optional<QString> value;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      current = line.mid(1, line.size() - 2).trimmed();
      continue;
    }
    if (current != section) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    if (line.left(eq).trimmed() == key) value = line.mid(eq + 1).trimmed();
  }
  return value;
}

// Why the store's file cannot be written, as the system says it: the folder cannot be made, or a
// file cannot be made in it (the settings are saved to a new file that then replaces the old).
QString WriteFailureReason(const QString& folder) {
  if (!QDir().mkpath(folder))
    return QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder));
  QSaveFile probe(SettingsStore::FilePath());
  if (!probe.open(QIODevice::WriteOnly)) return probe.errorString();
  probe.cancelWriting();
  return QStringLiteral("the file cannot be written");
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

QString ReadIniValue(const QString& iniFile, const QString& section, const QString& key,
                     const QString& defaultValue) {
  const QSettings settings(iniFile, QSettings::IniFormat);
  const QVariant value = settings.value(KeyPath(section, key));
  if (!value.isValid()) return defaultValue;
  if (value.typeId() == QMetaType::QStringList) {
    if (const auto raw = RawLineValue(iniFile, section, key)) return *raw;
    return value.toStringList().join(u',');
  }
  return value.toString();
}

QString SettingsStore::Read(const QString& section, const QString& key,
                            const QString& defaultValue) {
  return ReadIniValue(FilePath(), section, key, defaultValue);
}

SettingsStore::WriteResult SettingsStore::Write(const QString& section, const QString& key,
                                                const QString& value) {
  return WriteAll({{section, key, value}});
}

SettingsStore::WriteResult SettingsStore::WriteAll(const std::vector<Entry>& entries) {
  QDir().mkpath(Folder());
  QSettings settings(FilePath(), QSettings::IniFormat);
  for (const Entry& e : entries) settings.setValue(KeyPath(e.section, e.key), e.value);
  settings.sync();
  if (settings.status() == QSettings::NoError) return {};
  if (settings.status() == QSettings::FormatError)
    return {false, QStringLiteral("the file is not a settings file that can be read")};
  return {false, WriteFailureReason(Folder())};
}

bool SettingsStore::Contains(const QString& section, const QString& key) {
  const QSettings settings(FilePath(), QSettings::IniFormat);
  return settings.contains(KeyPath(section, key));
}
