// How much of a file one read or write moves at a time.
#pragma once

#include <cstddef>

namespace fretix {

// Large enough that a piece of the program's size takes a few system calls,
// small enough to sit in a buffer of its own.
inline constexpr std::size_t kFileBlockBytes = 65536;

}  // namespace fretix
