// Reading a file whole, for the data files that are read before anything
// they hold is used: a read gives all of the file or nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "storage/system_calls.h"

namespace fretix {

// The most a piece or a text tab is read from.
inline constexpr std::size_t kLargestWholeFile = std::size_t{64} << 20;

// The whole content of a plain file. A missing file, a folder, anything
// else that is not a plain file, and a file longer than maxBytes are
// refused with FileError ("*File Not Found*").
std::string ReadWholeFile(const std::string& path, std::size_t maxBytes = kLargestWholeFile);

// The bytes of `fd` from its position to its end; nullopt when a read fails
// or more than maxBytes come.
std::optional<std::string> ReadToEnd(int fd, std::size_t maxBytes, const SystemCalls& sys);

}  // namespace fretix
