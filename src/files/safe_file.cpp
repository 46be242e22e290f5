#include "files/safe_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/file_error.h"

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

}  // namespace fretix
