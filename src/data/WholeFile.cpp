/*
 * Replaces a file in one step: Open checks the target and creates a temporary beside it, Write
 * fills that, and Commit syncs, closes and renames it over the target. The calls must come in that
 * order, since Write and Commit need the descriptor that Open leaves in fd_. Their failures go
 * through Fail, which keeps the first reason and removes the temporary, so a later Write or Commit
 * fails as well without hiding the first cause.
 */
#include "data/WholeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "data/FileErrors.h"
#include "data/FileTexts.h"

namespace {

// Keeps the temporary's name within the file system's limit for a long target name.
constexpr qsizetype kMaxNameStem = 120;

QString Stem(const QString& target) {
  return u'.' + QFileInfo(target).fileName().left(kMaxNameStem) + u'.';
}

// Temporaries of `target` left by processes that no longer run.
void RemoveStaleTemporaries(const QString& target) {
  const QFileInfo info(target);
  const QString stem = Stem(target);
  const QDir folder = info.absoluteDir();
  const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (!name.startsWith(stem) || !name.endsWith(QStringLiteral(".tmp"))) continue;
    // For the target "a.txt", ".a.txt.812.k3.tmp" leaves "812.k3.tmp": three parts, the process id
    // first. For the target "a" the same name leaves four parts, so another file's temporary is
    // passed over.
    const QStringList parts = name.mid(stem.size()).split(u'.');
    bool ok = false;
    const pid_t pid = pid_t(parts.value(0).toLong(&ok));
    if (parts.size() != 3 || !ok || pid <= 0 || pid == getpid()) continue;
    // Signal 0 only tests for the process. ESRCH alone proves it is gone; EPERM means it runs
    // under another user, and its temporary must stay.
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;
    QFile::remove(folder.filePath(name));
  }
}

// A write may take only part of the bytes, so the rest is sent again from where it stopped. On
// false, errno holds the cause, which is why a write of 0 bytes sets EIO itself.
bool WriteFully(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size_t(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

// The folder's entry for the new name is sent to the disk as well. The file is in place by then:
// a folder that cannot be synced changes nothing the operator could act on.
void SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

WholeFile::WholeFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath()) {
  const QFileInfo info(target_);
  if (info.exists()) target_ = info.canonicalFilePath();
}

WholeFile::~WholeFile() {
  if (!committed_) Discard();
}

bool WholeFile::Open() {
  const QByteArray target = QFile::encodeName(target_);
  struct stat existing {};
  const bool exists = ::stat(target.constData(), &existing) == 0;
  if (exists) {
    if (S_ISDIR(existing.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(existing.st_mode)) return Fail(FileTexts::kNotRegularFile.toString());
    if (::access(target.constData(), W_OK) != 0) return Fail(errno);
  } else if (errno != ENOENT) {
    return Fail(errno);
  }
  RemoveStaleTemporaries(target_);
  const QString prefix =
      QFileInfo(target_).absolutePath() + u'/' + Stem(target_) + QString::number(getpid()) + u'.';
  // O_EXCL refuses a name already present, and only that error draws another random part.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = prefix + QString::number(QRandomGenerator::global()->generate(), 36) +
                 QStringLiteral(".tmp");
    fd_ = ::open(QFile::encodeName(temporary_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                 0666);
    if (fd_ >= 0) break;
    if (errno != EEXIST) {
      // Nothing was created under this name, so Fail must not find it to unlink.
      temporary_.clear();
      return Fail(errno);
    }
  }
  if (fd_ < 0) {
    temporary_.clear();
    return Fail(EEXIST);
  }
  // A replaced file keeps who may read it.
  if (exists && ::fchmod(fd_, existing.st_mode & 07777) != 0) return Fail(errno);
  return true;
}

bool WholeFile::Write(QByteArrayView bytes) {
  if (fd_ < 0) return Fail(EBADF);
  if (!WriteFully(fd_, bytes.data(), bytes.size())) return Fail(errno);
  return true;
}

bool WholeFile::Commit() {
  if (fd_ < 0) return Fail(EBADF);
  if (::fsync(fd_) != 0) return Fail(errno);
  const int fd = fd_;
  // Given up before the close, so that a failing close does not make Discard close the same number
  // again.
  fd_ = -1;
  if (::close(fd) != 0) return Fail(errno);
  if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) !=
      0)
    return Fail(errno);
  committed_ = true;
  temporary_.clear();
  SyncFolder(QFileInfo(target_).absolutePath());
  return true;
}

void WholeFile::Reject() {
  // The reason is worked out before Fail removes the temporary, while a disk it filled still shows
  // as full.
  Fail(IncompleteFileReason(temporary_.isEmpty() ? target_ : temporary_));
}

bool WholeFile::Fail(int errorNumber) {
  return Fail(FileErrorText(errorNumber));
}

bool WholeFile::Fail(const QString& reason) {
  if (reason_.isEmpty()) reason_ = reason;
  if (!committed_) Discard();
  return false;
}

void WholeFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
  temporary_.clear();
}

QString IncompleteFileReason(const QString& path) {
  struct statvfs room {};
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  if (::statvfs(folder.constData(), &room) == 0 && room.f_bavail == 0) return FileErrorText(ENOSPC);
  return FileTexts::kIncomplete.toString();
}
