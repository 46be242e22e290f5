#include "files/emergency_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/file_descriptor.h"
#include "core/file_error.h"
#include "files/file_names.h"
#include "files/file_paths.h"
#include "files/work_file.h"

namespace fretix {
namespace {

constexpr int kMostTries = 1000;

std::string SaveName(const ProgramState& state) {
  std::string name = BaseNameOf(FileSystemPath(state.CurrentFileName));
  if (name.empty() || name == "." || name == "..") name = "fretix";
  return name + ".save";
}

// Writes and syncs the new file; false when any of it failed.
bool WriteNewFile(UniqueFd fd, const std::string& bytes) {
  try {
    WriteAllOrFail(fd.get(), bytes);
  } catch (const FileError&) {
    return false;
  }
  return fsync(fd.get()) == 0 && fd.close();
}

}  // namespace

std::string SaveForEmergency(const ProgramState& state) {
  const std::string base = SaveName(state);
  const std::string bytes = FormatWorkFile(state.Document);
  for (int n = 0; n < kMostTries; ++n) {
    const std::string name = n == 0 ? base : base + "." + std::to_string(n);
    UniqueFd fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.valid() && errno == EEXIST) continue;
    if (!fd.valid()) break;
    if (WriteNewFile(std::move(fd), bytes)) return name;
    unlink(name.c_str());
    break;
  }
  throw FileError("the unsaved work could not be written");
}

}  // namespace fretix
