#pragma once

#include <QByteArrayView>
#include <QString>

// A file written whole or not at all. The contents go to a temporary file beside the target (so
// that the final rename stays on one file system); every write, the flush to the disk and the
// close are checked, and only then is the temporary renamed over the target. On any failure the
// temporary is removed and an existing file at the target stays as it was.
//
// The temporary is named ".<name>.<process id>.<random>.tmp". One left behind by a process that
// was killed is removed by the next write of the same target.
//
// The contents may also be written by another writer that opens TemporaryPath() by name (Qt's
// PDF writer): it is then checked by the caller, which calls Commit() or Reject().
class WholeFile {
 public:
  // A link at `target` is followed: the file it points to is the one replaced.
  explicit WholeFile(const QString& target);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Makes the temporary. False with Reason() when the target cannot be written: a folder or a
  // device under that name, a missing or read-only folder, a file the user may not write.
  bool Open();
  bool Write(QByteArrayView bytes);
  // Flushes the contents to the disk, closes and renames; false with Reason() on any failure.
  bool Commit();
  // Drops the temporary when the contents were found incomplete.
  void Reject();

  const QString& TemporaryPath() const { return temporary_; }
  // Why the file could not be written, in the operator's words; empty while nothing failed.
  const QString& Reason() const { return reason_; }

 private:
  bool Fail(int errorNumber);
  bool Fail(const QString& reason);
  void Discard();

  QString target_;
  QString temporary_;
  QString reason_;
  int fd_ = -1;
  bool committed_ = false;
};

// The reason for a file found incomplete at `path`, when the writer gave none: a full disk when
// its file system has no room left, otherwise that the file is incomplete.
QString IncompleteFileReason(const QString& path);
