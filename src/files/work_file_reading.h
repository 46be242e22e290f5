// The work file and the text tab read from a file: storage's blocks handed
// to the formats' readers one by one, so that neither file is ever held
// whole.
#pragma once

#include <optional>

#include "formats/tab_text_reader.h"
#include "piece/tab_document.h"
#include "storage/block_file.h"

namespace fretix {

// The document of the file from where it stands (its first byte, or a
// rewind), or nullopt when its bytes are no work file or were cut short; the
// reading stops at the first record that shows it. Throws FileError ("*File
// Not Found*") when the file cannot be read.
std::optional<TabDocument> ReadAsWorkFile(BlockFile& file);

// The text tab of the file from where it stands. Throws FileError when the
// file cannot be read.
TabText ReadAsTabText(BlockFile& file);

}  // namespace fretix
