#include "chords/chord_file_errors.h"

#include "core/file_error.h"

namespace fretix {

void FailReadingChordFile() {
  throw FileError("*File Not Found*");
}

void FailWritingChordFile() {
  throw FileError("*Disk Error*");
}

}  // namespace fretix
