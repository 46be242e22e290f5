// The two words the program shows for a failed file operation: one for a
// file that cannot be found or read, one for a file that cannot be written.
#pragma once

namespace fretix {

inline constexpr const char* kFileNotFound = "*File Not Found*";
inline constexpr const char* kDiskError = "*Disk Error*";

}  // namespace fretix
