#pragma once

#include <QString>

#include "data/ConnectionSettings.h"

// The installed defaults of the settings the program never writes (DBUser, DBPassword): a file
// "sentarix-defaults.ini" beside the executable (the build tree) or in the system-wide
// configuration folders ($XDG_CONFIG_DIRS/sentarix, /etc/xdg/sentarix).
QString InstalledDefaultsPath();
QString InstalledDefault(const QString& key);

// The connection settings as start-up reads them; the password is the one from the keychain, or
// the installed default when the keychain has none.
ConnectionSettings ReadConnectionSettings(const QString& password);

// The database kind of the stored settings.
qint16 StoredDatabaseKind();
