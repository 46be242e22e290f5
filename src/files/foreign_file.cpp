#include "files/foreign_file.h"

#include <sys/stat.h>

#include "formats/work_file.h"
#include "storage/file_error.h"
#include "storage/whole_file.h"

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
