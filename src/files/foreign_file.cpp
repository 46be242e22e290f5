/*
 * Decides by a trial read whether a file is foreign.
 */
#include "files/foreign_file.h"

#include <sys/stat.h>

#include "files/work_file_reading.h"
#include "text/file_error.h"

namespace fretix {

bool HoldsOtherThanAWorkFile(const std::string& path) {
  struct stat st {};
  // The type is tested before the open, since opening a named pipe can block.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  try {
    BlockFile file(path, kLargestWholeFile);
    return !ReadAsWorkFile(file);
  } catch (const FileError&) {
    return true;
  }
}

}  // namespace fretix
