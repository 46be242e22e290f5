// Writing files so that a failure loses nothing: a file is replaced by the
// core's one writer (ReplaceFile), and an append that fails takes back what
// it added. Every failure throws FileError ("*Disk Error*").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/durable_file.h"

namespace fretix {

// Adds the bytes at the end of the file (made when missing) and syncs it.
// When that fails the file is cut back to its old length, or removed when
// this call made it, so that it is exactly as it was.
void AppendToFile(const std::string& path, std::string_view bytes);

// The length of the file named, 0 when there is none: a file that exists
// only when it holds something. Refuses a name that is no plain file.
std::uintmax_t ExistingFileLength(const std::string& path);

}  // namespace fretix
