/*
 * Ties an exclusive lock on a folder to the lifetime of one object.
 */
#include "storage/folder_lock.h"

#include "storage/bounded_lock.h"
#include "text/file_error.h"

namespace fretix {

FolderLock::FolderLock(const std::string& folder, const SystemCalls& sys) : sys_(sys) {
  fd_ = sys_.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd_ < 0) FailWriting();
  if (!TryLockWithin(fd_, LOCK_EX, kLockWaitLimitMs, sys_)) {
    // The destructor does not run when the constructor throws, so close here.
    sys_.close(fd_);
    FailWriting();
  }
}

FolderLock::~FolderLock() {
  // Closing lets go of the lock.
  sys_.close(fd_);
}

}  // namespace fretix
