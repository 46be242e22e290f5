#include "files/emergency_save.h"

#include <cerrno>

#include "core/durable_file.h"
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

}  // namespace

std::string SaveForEmergency(const ProgramState& state) {
  const std::string base = SaveName(state);
  const std::string bytes = FormatWorkFile(state.Document);
  for (int n = 0; n < kMostTries; ++n) {
    const std::string name = n == 0 ? base : base + "." + std::to_string(n);
    const int failure = CreateFileDurably(name, bytes, 0600);
    if (failure == 0) return name;
    if (failure != EEXIST) break;
  }
  throw FileError("the unsaved work could not be written");
}

}  // namespace fretix
