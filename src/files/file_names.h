// The names the user types, as the file system takes them.
#pragma once

#include <string>
#include <string_view>

namespace fretix {

// A typed name is code page 437, as every key is; the file system's names
// are UTF-8.
std::string FileSystemPath(std::string_view typed);

}  // namespace fretix
