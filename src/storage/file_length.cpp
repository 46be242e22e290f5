#include "storage/file_length.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/file_paths.h"
#include "text/file_error.h"

namespace fretix {

std::uintmax_t ExistingFileLength(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return 0;
    FailWriting();
  }
  if (!S_ISREG(st.st_mode)) FailWriting();
  return static_cast<std::uintmax_t>(st.st_size);
}

bool FileHoldsBytes(const std::string& path) {
  if (ExistingFileLength(path) > 0) return true;
  const std::string target = LinkTarget(path);
  // An empty file that may be written is rewritten in place where its
  // folder takes no new file.
  if (access(target.c_str(), W_OK) == 0) return false;
  if (access(FolderOf(target).c_str(), W_OK | X_OK) != 0) FailWriting();
  return false;
}

}  // namespace fretix
