#include "files/file_names.h"

#include <unistd.h>

#include "console/cp437.h"
#include "core/file_error.h"
#include "files/file_paths.h"
#include "files/safe_file.h"

namespace fretix {

std::string FileSystemPath(std::string_view typed) {
  std::string path;
  for (const char c : typed) cp437::EncodeUtf8(cp437::kGlyphs[static_cast<uint8_t>(c)], path);
  return path;
}

bool FileHoldsBytes(const std::string& path) {
  if (ExistingFileLength(path) > 0) return true;
  if (access(FolderOf(LinkTarget(path)).c_str(), W_OK | X_OK) != 0) FailWriting();
  return false;
}

}  // namespace fretix
