// Writing files so that a failure loses nothing, through the core's one
// writer: a file is replaced (ReplaceFile), and an append that fails takes
// back what it added (AppendToFile). Every failure throws FileError ("*Disk
// Error*").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/durable_file.h"

namespace fretix {

// The length of the file named, 0 when there is none: a file that exists
// only when it holds something. Refuses a name that is no plain file.
std::uintmax_t ExistingFileLength(const std::string& path);

// Whether a file holds anything. A file that does not exist holds nothing,
// but its folder must take a new file for it to be written: otherwise
// FileError, before the user is asked anything more.
bool FileHoldsBytes(const std::string& path);

}  // namespace fretix
