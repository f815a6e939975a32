#pragma once

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

#include "data/FileErrors.h"
#include "data/FileTexts.h"

// Two ways for a test to meet a disk that takes no more bytes.

// A limit on the size of any file this process writes: a write past `bytes` fails with EFBIG, as
// a write onto a full disk fails with ENOSPC (SIGXFSZ, which would end the process, is ignored
// meanwhile). Needs no privilege, so it runs everywhere. The limit is lifted when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Set() const { return set_; }

 private:
  rlimit before_{};
  sighandler_t oldHandler_ = SIG_DFL;
  bool set_ = false;
};

// The same limit in a child process about to run a program (for QProcess's child modifier):
// `signal` says whether a write past it fails (SIG_IGN) or ends the program (SIG_DFL, the
// program killed in the middle of writing; no core file is written).
inline void LimitChildFileSize(rlim_t bytes, sighandler_t signal) {
  rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  ::signal(SIGXFSZ, signal);
}

// A really full disk: a tmpfs of 8 KB mounted on a fresh folder, for as long as it lives. Only
// root may mount; Mounted() is false otherwise, and the test skips that case.
class SmallTmpfs {
 public:
  SmallTmpfs() {
    if (::geteuid() != 0 || !dir_.isValid()) return;
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                       MS_NOSUID | MS_NODEV, "size=8k,mode=0777") == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;
  bool Mounted() const { return mounted_; }
  QString Path() const { return dir_.path(); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};

// A folder on which writing stops after a few KB, in one of the two ways: a folder of its own
// with the file size limit, which holds only while Filling() (or, for a program started from the
// test, InChild()) is in force, so that the test writes its earlier files freely; or the small
// tmpfs, full for everybody, where root may mount it (Ready() false otherwise).
class FullDisk {
 public:
  enum class Kind { SizeLimit, Tmpfs };
  static constexpr rlim_t kRoom = 4096;

  explicit FullDisk(Kind kind) : kind_(kind) {
    if (kind_ == Kind::Tmpfs) tmpfs_.emplace();
  }
  bool Ready() const { return tmpfs_ ? tmpfs_->Mounted() : plain_.isValid(); }
  bool IsTmpfs() const { return kind_ == Kind::Tmpfs; }
  QString Path() const { return tmpfs_ ? tmpfs_->Path() : plain_.path(); }
  QString FilePath(const QString& name) const { return Path() + u'/' + name; }
  // The error of a write past the room.
  int Error() const { return IsTmpfs() ? ENOSPC : EFBIG; }
  // The reason told for a file cut short here by a writer that does not tell its failures (Qt's
  // PDF writer): found from the disk, which has no room left only on the tmpfs.
  QString CutShortReason() const {
    return IsTmpfs() ? FileErrorText(ENOSPC) : FileTexts::kIncomplete.toString();
  }
  std::unique_ptr<FileSizeLimit> Filling() const {
    return IsTmpfs() ? nullptr : std::make_unique<FileSizeLimit>(kRoom);
  }
  std::function<void()> InChild() const {
    if (IsTmpfs()) return {};
    return [] { LimitChildFileSize(kRoom, SIG_IGN); };
  }

  // The rows "<prefix>file size limit" and "<prefix>full tmpfs" of a column "disk".
  static void AddRows(const QByteArray& prefix = QByteArray()) {
    QTest::newRow(prefix + "file size limit") << Kind::SizeLimit;
    QTest::newRow(prefix + "full tmpfs") << Kind::Tmpfs;
  }

 private:
  Kind kind_;
  QTemporaryDir plain_;
  std::optional<SmallTmpfs> tmpfs_;
};

// The test's own start of a case on a FullDisk: skipped where the tmpfs cannot be mounted.
#define SKIP_UNLESS_READY(disk)                                \
  do {                                                         \
    if (!(disk).Ready()) QSKIP("mounting a tmpfs needs root"); \
  } while (false)

// The names in `folder` besides `keep`, hidden ones too: what a failed write left behind.
inline QStringList LeftOver(const QString& folder, const QStringList& keep) {
  QStringList names =
      QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : keep) names.removeAll(name);
  return names;
}

inline QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteContents(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
