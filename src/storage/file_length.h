// What the commands that write a file ask of it before they write: its
// length, and whether it holds anything, so that the user can be asked
// before anything is replaced. The writing itself is the durable writer's
// (storage/durable_file.h). Every failure throws FileError ("*Disk Error*").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fretix {

// The length of the file named, 0 when there is none: a file that exists
// only when it holds something. Refuses a name that is no plain file.
std::uintmax_t ExistingFileLength(const std::string& path);

// Whether a file holds anything. A file that does not exist holds nothing,
// but its folder must take a new file for it to be written: otherwise
// FileError, before the user is asked anything more.
bool FileHoldsBytes(const std::string& path);

}  // namespace fretix
