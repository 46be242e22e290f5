// The document that the bytes of a work file hold, read as one block: how
// the tests look into a file that the program wrote.
#pragma once

#include <string_view>

#include "formats/work_file.h"

namespace fretix {

inline TabDocument ParseWorkFile(std::string_view bytes) {
  WorkFileReader reader;
  reader.add(bytes);
  return reader.finish();
}

}  // namespace fretix
