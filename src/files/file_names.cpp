#include "files/file_names.h"

#include <cstdint>

#include "console/cp437.h"

namespace fretix {

std::string FileSystemPath(std::string_view typed) {
  std::string path;
  for (const char c : typed) cp437::EncodeUtf8(cp437::kGlyphs[static_cast<uint8_t>(c)], path);
  return path;
}

}  // namespace fretix
