#include "storage/file_steps.h"

#include <poll.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <optional>

#include "storage/bounded_lock.h"
#include "storage/file_block.h"
#include "storage/file_descriptor.h"
#include "storage/file_paths.h"
#include "storage/whole_file.h"

namespace fretix {
namespace {

void CopyFile(const std::string& from, const std::string& to, const SystemCalls& sys) {
  const UniqueFd in(sys.open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0), sys);
  if (!in.valid()) FailWriting();
  UniqueFd out(sys.open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666),
               sys);
  if (!out.valid()) FailWriting();
  std::string buffer(kFileBlockBytes, '\0');
  while (true) {
    const ssize_t n = sys.read(in.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailWriting();
    if (n == 0) break;
    if (!WriteAll(out.get(), std::string_view(buffer.data(), std::size_t(n)), sys)) FailWriting();
  }
  if (sys.fsync(out.get()) != 0 || !out.close()) FailWriting();
}

// A second name of the file, or a copy of it where links cannot be made.
void MakeSecondName(const std::string& file, const std::string& secondName,
                    const SystemCalls& sys) {
  if (sys.link(file.c_str(), secondName.c_str()) == 0) return;
  if (errno == ENOENT || errno == EACCES || errno == EROFS || errno == ENOSPC || errno == EEXIST) {
    FailWriting();
  }
  CopyFile(file, secondName, sys);
}

bool WriteAllAtStart(int fd, std::string_view bytes, const SystemCalls& sys) {
  off_t at = 0;
  while (!bytes.empty()) {
    const ssize_t n = sys.pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(std::size_t(n));
    at += n;
  }
  return true;
}

bool WriteWhole(int fd, std::string_view bytes, const SystemCalls& sys) {
  return WriteAllAtStart(fd, bytes, sys) && sys.ftruncate(fd, off_t(bytes.size())) == 0 &&
         sys.fsync(fd) == 0;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes, const SystemCalls& sys) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = sys.write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Standard output may be a pipe or terminal that another program set
      // not to block: wait until it takes more.
      pollfd ready{fd, POLLOUT, 0};
      if (poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    if (n == 0) errno = EIO;  // a write that takes nothing and tells no reason
    if (n <= 0) return false;
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

bool SyncFolderOf(const std::string& file, const SystemCalls& sys) {
  return SyncFolderOfName(file.c_str(), sys);
}

bool SyncFolderOfName(const char* file, const SystemCalls& sys) noexcept {
  char folderName[PATH_MAX];
  const char* slash = std::strrchr(file, '/');
  if (slash == nullptr) {
    std::strcpy(folderName, ".");
  } else {
    // A name too long for a path names no folder that could be opened.
    const std::size_t length = slash == file ? 1 : std::size_t(slash - file);
    if (length >= sizeof folderName) return true;
    std::memcpy(folderName, file, length);
    folderName[length] = '\0';
  }
  const int folder = sys.open(folderName, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (folder < 0) return true;
  const bool synced = sys.fsync(folder) == 0;
  const int error = errno;
  sys.close(folder);
  errno = error;
  return synced;
}

void KeepUnderSecondName(const std::string& file, const std::string& secondName,
                         const std::string& keptName, const SystemCalls& sys) {
  try {
    MakeSecondName(file, secondName, sys);
    if (sys.rename(secondName.c_str(), keptName.c_str()) != 0) FailWriting();
    // Where `keptName` was already a name of the same file (as after a swap
    // that failed past this step), the rename does nothing and leaves the
    // second name too.
    struct stat st {};
    if (lstat(secondName.c_str(), &st) == 0) sys.unlink(secondName.c_str());
  } catch (const FileError&) {
    sys.unlink(secondName.c_str());
    throw;
  }
}

void RewriteInPlace(const std::string& file, std::string_view bytes, const SystemCalls& sys) {
  UniqueFd fd(sys.open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0), sys);
  struct stat st {};
  if (!fd.valid() || sys.fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) FailWriting();
  // Another run rewriting the same file is waited for, the bytes held are
  // then the ones it left; but only for a while, as any reader of the file
  // can hold the lock.
  if (!TryLockWithin(fd.get(), LOCK_EX, kLockWaitLimitMs, sys)) FailWriting();
  const std::optional<std::string> old =
      ReadToEnd(fd.get(), std::numeric_limits<std::size_t>::max(), sys);
  if (!old) FailWriting();
  if (!WriteWhole(fd.get(), bytes, sys)) {
    WriteWhole(fd.get(), *old, sys);
    FailWriting();
  }
}

}  // namespace fretix
