#include "files/foreign_file.h"

#include <sys/stat.h>

#include "core/file_error.h"
#include "core/whole_file.h"
#include "files/work_file.h"

namespace fretix {

bool HoldsOtherThanAWorkFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  try {
    ParseWorkFile(ReadWholeFile(path));
    return false;
  } catch (const FileError&) {
    return true;
  }
}

}  // namespace fretix
