// File names as the user types them, and as the file system takes them.
#pragma once

#include <string>
#include <string_view>

namespace fretix {

// A typed name is code page 437, as every key is; the file system's names
// are UTF-8.
std::string FileSystemPath(std::string_view typed);

// Whether a file holds anything. A file that does not exist holds nothing,
// but its folder must take a new file for it to be written: otherwise
// FileError, before the user is asked anything more.
bool FileHoldsBytes(const std::string& path);

}  // namespace fretix
