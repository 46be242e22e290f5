// Reading what is left of an open file in one piece, for the rewrite in
// place, which must hold the old bytes to put them back if it fails.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "storage/system_calls.h"

namespace fretix {

// The bytes of `fd` from its position to its end; nullopt when a read fails
// or more than maxBytes come.
std::optional<std::string> ReadToEnd(int fd, std::size_t maxBytes, const SystemCalls& sys);

}  // namespace fretix
