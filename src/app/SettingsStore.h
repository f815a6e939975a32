#pragma once

#include <QString>

// The per-user store of text settings, by section and key, under the application name. An INI
// file: "<folder>/<AppTitle>.ini", the folder being the user's configuration folder unless
// moved (the demo and the tests move it, so that nobody's real settings are touched).
class SettingsStore {
 public:
  static void SetFolder(const QString& folder);
  static QString Folder();
  static QString FilePath();

  // The value, or `defaultValue` when the key is absent.
  static QString Read(const QString& section, const QString& key,
                      const QString& defaultValue = QString());
  static void Write(const QString& section, const QString& key, const QString& value);
  static bool Contains(const QString& section, const QString& key);
};

// Section and key names.
namespace SettingsKeys {
inline const QString AppSettings = QStringLiteral("AppSettings");
inline const QString Sps = QStringLiteral("SPS");
inline const QString Init = QStringLiteral("Init");
inline const QString DBType = QStringLiteral("DBType");
inline const QString DBFile = QStringLiteral("DBFile");
inline const QString DBDataSource = QStringLiteral("DBDataSource");
inline const QString DBServerIP = QStringLiteral("DBServerIP");
inline const QString DBServerPORT = QStringLiteral("DBServerPORT");
inline const QString DBUser = QStringLiteral("DBUser");
inline const QString DBPassword = QStringLiteral("DBPassword");
inline const QString DBDriver = QStringLiteral("DBDriver");
inline const QString DBOdbcDriver = QStringLiteral("DBOdbcDriver");
inline const QString SP1 = QStringLiteral("SP1");
}  // namespace SettingsKeys
