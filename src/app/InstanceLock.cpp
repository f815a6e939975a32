#include "app/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The one name of a settings file, however it was reached: through a relative path, a symbolic
// link or "..", the same file gives the same name. Where the file or its folders do not exist
// yet, the deepest folder that does is resolved and the rest appended.
QString CanonicalLocation(const QString& path) {
  QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  QString existing = absolute;
  QStringList rest;
  while (!QFileInfo::exists(existing)) {
    const QFileInfo info(existing);
    const QString parent = info.absolutePath();
    if (parent == existing) return absolute;
    rest.prepend(info.fileName());
    existing = parent;
  }
  QString canonical = QFileInfo(existing).canonicalFilePath();
  if (canonical.isEmpty()) return absolute;
  for (const QString& part : rest) canonical += u'/' + part;
  return QDir::cleanPath(canonical);
}

}  // namespace

InstanceLock::InstanceLock(const QString& settingsFile) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  QDir().mkpath(folder);
  const QByteArray tag =
      QCryptographicHash::hash(CanonicalLocation(settingsFile).toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(16);
  const QString base =
      QDir(folder).filePath(QStringLiteral("sentarix-") + QString::fromLatin1(tag));
  lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
  callAddress_ = base + QStringLiteral(".call");
  // Never stale by age while its instance runs; a lock left by a process that is gone is taken
  // over.
  lock_->setStaleLockTime(0);
  held_ = lock_->tryLock(0);
}
