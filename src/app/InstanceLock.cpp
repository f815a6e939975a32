#include "app/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

InstanceLock::InstanceLock(const QString& settingsFile) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  QDir().mkpath(folder);
  const QByteArray tag =
      QCryptographicHash::hash(QDir::cleanPath(settingsFile).toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(16);
  lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(
      QStringLiteral("sentarix-") + QString::fromLatin1(tag) + QStringLiteral(".lock")));
  // Never stale by age while its instance runs; a lock left by a process that is gone is taken
  // over.
  lock_->setStaleLockTime(0);
  held_ = lock_->tryLock(0);
}
