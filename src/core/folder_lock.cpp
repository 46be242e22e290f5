#include "core/folder_lock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include "core/file_error.h"

namespace fretix {
namespace {

constexpr auto kRetryEvery = std::chrono::milliseconds(5);

// Whether the lock was had within the patience: polled rather than waited
// for in the kernel, which would wait without a bound.
bool LockWithinPatience(int fd, const SystemCalls& sys) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockPatienceMs);
  while (true) {
    if (sys.flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(kRetryEvery);
  }
}

}  // namespace

FolderLock::FolderLock(const std::string& folder, const SystemCalls& sys) : sys_(sys) {
  fd_ = sys_.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd_ < 0) FailWriting();
  if (!LockWithinPatience(fd_, sys_)) {
    sys_.close(fd_);
    FailWriting();
  }
}

FolderLock::~FolderLock() {
  // Closing lets go of the lock.
  sys_.close(fd_);
}

}  // namespace fretix
