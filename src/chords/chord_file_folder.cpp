#include "chords/chord_file_folder.h"

#include <sys/stat.h>

#include <cerrno>

namespace fretix {

std::string ChordFileFolder(const std::string& defaultFolder, const char* file) {
  struct stat st {};
  // Only a name that is surely absent gives way; a folder that cannot be
  // looked into keeps the file, which is then reported as it is.
  const bool absentHere = lstat(file, &st) != 0 && errno == ENOENT;
  if (!absentHere || defaultFolder.empty()) return ".";
  return defaultFolder;
}

}  // namespace fretix
