#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One running instance per user and settings folder: a lock file in the user's runtime folder
// (private to the user), held for the whole run. A crashed instance's stale lock is taken over.
// The folder counts by its canonical path: a relative path or a symbolic link to the same
// folder is the same folder.
class InstanceLock {
 public:
  explicit InstanceLock(const QString& settingsFile);
  bool IsFirst() const { return held_; }
  // Where the instance holding the lock listens for a second start (see InstanceCall): beside the
  // lock, named as it is.
  QString CallAddress() const { return callAddress_; }

 private:
  std::unique_ptr<QLockFile> lock_;
  bool held_ = false;
  QString callAddress_;
};
