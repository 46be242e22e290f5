#include "app/unreadable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "storage/block_file.h"
#include "storage/file_descriptor.h"

namespace fretix {

std::string WhyNotReadable(const std::string& path) {
  // Opened as BlockFile opens it, so that both see the same file.
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    // A dangling link or a missing folder on the way is as missing.
    if (errno == ENOENT || errno == ENOTDIR) return "no such file";
    return std::string("cannot be read: ") + std::strerror(errno);
  }
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return std::string("cannot be read: ") + std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
  if (!S_ISREG(st.st_mode)) return "is not a plain file";
  if (static_cast<std::uintmax_t>(st.st_size) > kLargestWholeFile) {
    return "is larger than the 64 MiB a piece is read from";
  }
  char byte = 0;
  if (read(fd.get(), &byte, 1) < 0) return std::string("cannot be read: ") + std::strerror(errno);
  return {};
}

}  // namespace fretix
