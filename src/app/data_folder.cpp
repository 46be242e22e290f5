#include "app/data_folder.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "storage/file_paths.h"

namespace fretix {
namespace {

// Set by the build: the data folder as seen from the program's folder in an
// installation, the build folder itself, and the project's data folder.
constexpr std::string_view kInstalledData = FRETIX_INSTALLED_DATA;
constexpr const char* kBuildFolder = FRETIX_BUILD_FOLDER;
constexpr const char* kProjectData = FRETIX_PROJECT_DATA;

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The path with its links resolved, or empty where it does not exist.
std::string Resolved(const char* path) {
  char resolved[PATH_MAX];
  return realpath(path, resolved) != nullptr ? std::string(resolved) : std::string();
}

}  // namespace

std::string DataFolderOf(const std::string& executable) {
  const std::string bin = FolderOf(executable);
  std::string installed = Resolved((bin + "/" + std::string(kInstalledData)).c_str());
  if (!installed.empty() && IsFolder(installed)) return installed;
  const std::string build = Resolved(kBuildFolder);
  if (!build.empty() && build == bin && IsFolder(kProjectData)) return kProjectData;
  return {};
}

std::string RunningProgramDataFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string executable(path, static_cast<std::size_t>(n));
  // A program file replaced while it runs is named with this behind it; the
  // folder is still the one it was started from.
  constexpr std::string_view kDeleted = " (deleted)";
  if (executable.ends_with(kDeleted)) executable.resize(executable.size() - kDeleted.size());
  if (executable.empty() || executable[0] != '/') return {};
  return DataFolderOf(executable);
}

}  // namespace fretix
