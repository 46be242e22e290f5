// A lock on a folder, for a file in it that two running programs may change
// at once (the chord database): held from the reading of the file to the
// rename that puts its new copy in place, so that neither change is lost.
// The folder is what is locked, not the file: the rename puts another file
// under the file's name, and a lock on the one before would no longer be
// the lock that the next program takes; the folder stays the same through
// every rename, and needs no lock file of its own to be left in it.
#pragma once

#include <string>

#include "storage/system_calls.h"

namespace fretix {

class FolderLock {
 public:
  // Takes the lock, waiting at most kLockWaitLimitMs for whoever holds it
  // (and no longer than until a signal comes).
  // Throws FileError ("*Disk Error*") when the lock is not had by then or
  // cannot be taken at all (a folder that cannot be opened, a file system
  // without locks): the change fails as a write that failed.
  explicit FolderLock(const std::string& folder, const SystemCalls& sys = kSystemCalls);
  // Lets go of the lock.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  const SystemCalls& sys_;
  int fd_ = -1;
};

}  // namespace fretix
