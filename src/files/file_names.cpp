#include "files/file_names.h"

#include <unistd.h>

#include "console/cp437.h"
#include "core/file_error.h"
#include "core/file_paths.h"
#include "files/safe_file.h"

namespace fretix {

std::string FileSystemPath(std::string_view typed) {
  std::string path;
  for (const char c : typed) cp437::EncodeUtf8(cp437::kGlyphs[static_cast<uint8_t>(c)], path);
  return path;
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
