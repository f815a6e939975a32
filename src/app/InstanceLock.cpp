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
  lock_ = std::make_unique<QLockFile>(
      QDir(folder).filePath(QStringLiteral("sentarix-") + QString::fromLatin1(tag) + QStringLiteral(".lock")));
  lock_->setStaleLockTime(0);  // a lock whose process is gone is stale at once
  held_ = lock_->tryLock(0);
}
