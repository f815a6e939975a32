/*
 * Lists the places where an installed file may lie and picks the first that exists, with the
 * folders themselves fixed at build time.
 */
#include "app/InstalledFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

struct FolderLayout {
  const char* fromProgram;
  const char* installedInto;
};

FolderLayout Layout(InstalledFolder folder) {
  switch (folder) {
    case InstalledFolder::kConfiguration:
      return {SENTARIX_DEFAULTS_FROM_PROGRAM, SENTARIX_DEFAULTS_DIR};
    case InstalledFolder::kData:
      break;
  }
  return {SENTARIX_DATA_FROM_PROGRAM, SENTARIX_DATA_DIR};
}

}  // namespace

QStringList InstallationPaths(InstalledFolder folder, const QString& programFolder,
                              const QString& name) {
  const FolderLayout layout = Layout(folder);
  const QString fromProgram = QString::fromUtf8(layout.fromProgram);
  QStringList paths;
  // Without a program folder, only the build's install folder is listed.
  if (!programFolder.isEmpty()) {
    const QDir program(programFolder);
    paths << program.filePath(name);
    if (!fromProgram.isEmpty())
      paths << QDir::cleanPath(program.filePath(fromProgram) + u'/' + name);
  }
  paths << QDir::cleanPath(QString::fromUtf8(layout.installedInto) + u'/' + name);
  // Keeps the first of equal paths, so the order holds. Cleaning matters here:
  // "/opt/x/bin/../share/f" becomes "/opt/x/share/f" and then matches the install folder's entry.
  paths.removeDuplicates();
  return paths;
}

QString FirstExisting(const QStringList& paths) {
  for (const QString& path : paths)
    if (QFileInfo::exists(path)) return path;
  return QString();
}

QString InstalledDataPath(const QString& name) {
  return InstalledDataPath(
      QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(), name);
}

QString InstalledDataPath(const QString& programFolder, const QString& name) {
  const QStringList paths = InstallationPaths(InstalledFolder::kData, programFolder, name);
  const QString found = FirstExisting(paths);
  // first() needs a list that is not empty, which holds because InstallationPaths() adds the
  // install folder unconditionally.
  return found.isEmpty() ? paths.first() : found;
}
