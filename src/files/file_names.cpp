/*
 * Builds the UTF-8 path by appending the glyphs of the typed name.
 */
#include "files/file_names.h"

#include <cstdint>

#include "text/cp437.h"

namespace fretix {

std::string FileSystemPath(std::string_view typed) {
  std::string path;
  cp437::AppendGlyphsAsUtf8(typed, path);
  return path;
}

}  // namespace fretix
