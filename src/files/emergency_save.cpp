#include "files/emergency_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "core/file_descriptor.h"
#include "core/file_error.h"
#include "files/file_names.h"
#include "files/file_paths.h"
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

enum class Outcome { Written, Taken, Failed };

// Creates `path` new and writes `bytes` into it whole, synced; a file that
// could not be written whole is removed. errno tells why it failed.
Outcome WriteNewFile(const std::string& path, const std::string& bytes) {
  UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!fd.valid()) return errno == EEXIST ? Outcome::Taken : Outcome::Failed;
  bool whole = true;
  try {
    WriteAllOrFail(fd.get(), bytes);
  } catch (const FileError&) {
    whole = false;
  }
  whole = whole && fsync(fd.get()) == 0 && fd.close();
  if (whole) return Outcome::Written;
  const int why = errno;
  unlink(path.c_str());
  errno = why;
  return Outcome::Failed;
}

// The first name from `name` on that is free in `folder`, written; empty
// when the file could not be made or written there.
std::string SaveUnder(const std::string& folder, const std::string& name,
                      const std::string& bytes) {
  const std::string prefix = folder == "." ? "" : folder + "/";
  for (int n = 0; n < kMostTries; ++n) {
    const std::string path = prefix + name + (n == 0 ? "" : "." + std::to_string(n));
    switch (WriteNewFile(path, bytes)) {
      case Outcome::Written:
        SyncFolder(folder);
        return path;
      case Outcome::Taken:
        continue;
      case Outcome::Failed:
        return {};
    }
  }
  errno = EEXIST;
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
      const std::string written = SaveUnder(folder, name, bytes);
      if (!written.empty()) return written;
      why = errno;
    }
  }
  throw FileError(std::string("no file could be written for it (") + std::strerror(why) + ")");
}

}  // namespace fretix
