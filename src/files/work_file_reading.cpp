#include "files/work_file_reading.h"

#include "formats/work_file.h"
#include "text/file_error.h"

namespace fretix {

std::optional<TabDocument> ReadAsWorkFile(BlockFile& file) {
  WorkFileReader reader;
  while (true) {
    // A block that cannot be read fails the reading; bytes that are no work
    // file only tell what the file is not.
    const std::string_view block = file.next();
    try {
      if (block.empty()) return reader.finish();
      reader.add(block);
    } catch (const FileError&) {
      return std::nullopt;
    }
  }
}

TabText ReadAsTabText(BlockFile& file) {
  TabTextReader reader;
  for (std::string_view block = file.next(); !block.empty(); block = file.next()) reader.add(block);
  return reader.finish();
}

}  // namespace fretix
