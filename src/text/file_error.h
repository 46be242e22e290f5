// A file operation that failed. It is thrown from wherever the failure
// happens and caught by the main loop, which reports it on the message row
// and starts a new cycle; open files close as the stack unwinds.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace fretix {

struct FileError : std::runtime_error {
  explicit FileError(const std::string& what) : std::runtime_error(what) {}
};

// The two words the program shows for a failed file operation: one for a
// file that cannot be found or read, one for a file that cannot be written.
inline constexpr const char* kFileNotFound = "*File Not Found*";
inline constexpr const char* kDiskError = "*Disk Error*";

// Whether the failure is one of writing, wherever it happened.
inline bool IsDiskError(const FileError& e) {
  return std::string_view(e.what()) == kDiskError;
}

[[noreturn]] inline void FailReading() {
  throw FileError(kFileNotFound);
}
[[noreturn]] inline void FailWriting() {
  throw FileError(kDiskError);
}

}  // namespace fretix
