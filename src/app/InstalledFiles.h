#pragma once

#include <QString>
#include <QStringList>

// The files installed with the program, which it reads and never writes.
enum class InstalledFolder {
  kConfiguration,  // <prefix>/etc/xdg/sentarix: the defaults of the settings
  kData,           // <prefix>/share/sentarix: the export template
};

// The paths where the installed file `name` may be, in the order they are looked at: beside the
// executable in `programFolder` (the build tree); in the folder of that kind of the installation
// the executable is part of, found from the executable's own folder, so that an installation
// moved or made under another prefix finds its own; in the folder the build was set up to
// install into.
QStringList InstallationPaths(InstalledFolder folder, const QString& programFolder,
                              const QString& name);

// The first of `paths` that exists; empty when none does.
QString FirstExisting(const QStringList& paths);

// The installed data file `name` of the running program, looked for as InstallationPaths lists;
// when it is nowhere, the path beside the executable, which a failure then names.
QString InstalledDataPath(const QString& name);
// The same for an executable in `programFolder`.
QString InstalledDataPath(const QString& programFolder, const QString& name);
