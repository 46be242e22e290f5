/*
 * Appends to a file so that a failed write can be taken back, and measures existing files. An
 * append follows the link, opens or makes the target, writes and syncs; on a FileError it removes
 * a file it made, or cuts an older one back to its former length.
 */
#include "files/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/file_descriptor.h"
#include "core/file_error.h"
#include "core/file_paths.h"

namespace fretix {
namespace {

// The file to append to, and whether this call made it.
std::pair<UniqueFd, bool> OpenForAppend(const std::string& path) {
  UniqueFd fd(open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  if (fd.valid()) return {std::move(fd), false};
  if (errno != ENOENT) FailWriting();
  // With O_EXCL, a file that appears between the two opens makes this one fail, so the undo never
  // unlinks a file made elsewhere.
  fd = UniqueFd(open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) FailWriting();
  return {std::move(fd), true};
}

}  // namespace

void AppendToFile(const std::string& path, std::string_view bytes) {
  const std::string target = LinkTarget(path);
  auto [fd, made] = OpenForAppend(target);
  struct stat st {};
  // Taken before the write, st_size is the length an undo returns to.
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) FailWriting();
  try {
    WriteAllOrFail(fd.get(), bytes);
    if (fsync(fd.get()) != 0) FailWriting();
  } catch (const FileError&) {
    if (made) {
      unlink(target.c_str());
      SyncFolder(FolderOf(target));
    } else if (ftruncate(fd.get(), st.st_size) == 0) {
      fsync(fd.get());
    }
    throw;
  }
  if (!fd.close()) FailWriting();
  if (made) SyncFolder(FolderOf(target));
}

std::uintmax_t ExistingFileLength(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return 0;
    FailWriting();
  }
  if (!S_ISREG(st.st_mode)) FailWriting();
  return static_cast<std::uintmax_t>(st.st_size);
}

}  // namespace fretix
