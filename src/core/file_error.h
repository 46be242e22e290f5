// A file operation that failed. It is thrown from wherever the failure
// happens and caught by the main loop, which reports it on the message row
// and starts a new cycle; open files close as the stack unwinds.
#pragma once

#include <stdexcept>
#include <string>

namespace fretix {

struct FileError : std::runtime_error {
  explicit FileError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace fretix
