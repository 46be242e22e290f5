#include "files/emergency_save.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/durable_file.h"
#include "core/file_error.h"
#include "core/file_paths.h"
#include "files/file_names.h"
#include "files/work_file.h"

namespace fretix {
namespace {

constexpr int kMostTries = 1000;
constexpr const char* kPlainName = "fretix.save";

// The piece's own name first, as it tells the user which piece it was.
std::vector<std::string> SaveNames(const ProgramState& state) {
  const std::string base = BaseNameOf(FileSystemPath(state.CurrentFileName));
  if (base.empty() || base == "." || base == ".." || base + ".save" == kPlainName) {
    return {kPlainName};
  }
  return {base + ".save", kPlainName};
}

// The first name from `name` on that is free in `folder`, written; empty
// when the file could not be made or written there, errno telling why.
std::string SaveUnder(const std::string& folder, const std::string& name,
                      const std::string& bytes) {
  const std::string prefix = folder == "." ? "" : folder + "/";
  int failure = EEXIST;
  for (int n = 0; n < kMostTries && failure == EEXIST; ++n) {
    std::string path = prefix + name;
    if (n > 0) path.append(".").append(std::to_string(n));
    failure = CreateFileDurably(path, bytes, 0600);
    if (failure == 0) return path;
  }
  errno = failure;
  return {};
}

}  // namespace

std::string SaveForEmergency(const ProgramState& state, const std::string& home) {
  const std::string bytes = FormatWorkFile(state.Document);
  std::vector<std::string> folders = {"."};
  std::string homeFolder = home;
  while (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
  // A home given relative to wherever the program runs is no home.
  if (homeFolder.rfind('/', 0) == 0) folders.push_back(homeFolder);
  int why = 0;
  for (const std::string& folder : folders) {
    for (const std::string& name : SaveNames(state)) {
      std::string written = SaveUnder(folder, name, bytes);
      if (!written.empty()) return written;
      why = errno;
    }
  }
  throw FileError(std::string("no file could be written for it (") + std::strerror(why) + ")");
}

}  // namespace fretix
