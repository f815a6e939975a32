#pragma once

#include <QString>

#include "data/ConnectionSettings.h"

// The installed defaults of the settings the program never writes (DBUser, DBPassword): a file
// "sentarix-defaults.ini", looked for in this order: beside the executable (the build tree); in
// the configuration folder of the installation the executable is part of (<prefix>/etc/xdg/
// sentarix, found from the executable's own folder, so that an installation moved or made
// under another prefix finds its own); in the configuration folder the build was set up to
// install into; in $XDG_CONFIG_DIRS/sentarix; in /etc/xdg/sentarix. Empty when none is there.
QString InstalledDefaultsPath();
// The same for an executable in `programFolder`.
QString InstalledDefaultsPath(const QString& programFolder);
QString InstalledDefault(const QString& key);

// The connection settings as start-up reads them; the password is the one from the keychain, or
// the installed default when the keychain has none.
ConnectionSettings ReadConnectionSettings(const QString& password);
