// What a file step fails with, as the user would be told it.
#pragma once

#include <functional>
#include <string>

#include "text/file_error.h"

namespace fretix::testing {

// The message of the FileError the step throws, or "no error".
inline std::string FileErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const FileError& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace fretix::testing
