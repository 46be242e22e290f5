#include "files/emergency_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/file_error.h"
#include "files/file_names.h"
#include "files/work_file.h"

namespace fretix {
namespace {

constexpr int kMostTries = 1000;

std::string BaseName(const ProgramState& state) {
  std::string name = FileSystemPath(state.CurrentFileName);
  const auto slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (name.empty() || name == "." || name == "..") name = "fretix";
  return name + ".save";
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return fsync(fd) == 0;
}

}  // namespace

std::string SaveForEmergency(const ProgramState& state) {
  const std::string base = BaseName(state);
  const std::string bytes = FormatWorkFile(state.Document);
  for (int n = 0; n < kMostTries; ++n) {
    const std::string name = n == 0 ? base : base + "." + std::to_string(n);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    const bool written = WriteAll(fd, bytes);
    if (close(fd) == 0 && written) return name;
    unlink(name.c_str());
    break;
  }
  throw FileError("the unsaved work could not be written");
}

}  // namespace fretix
