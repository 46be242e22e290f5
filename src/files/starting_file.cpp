#include "files/starting_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/whole_file.h"
#include "files/default_extension.h"
#include "files/file_names.h"
#include "files/safe_file.h"
#include "files/work_file.h"

namespace fretix {
namespace {

bool NothingThere(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

std::unique_ptr<ProgramState> StartingState(const std::string& typed) {
  auto started = std::make_unique<ProgramState>();
  ProgramState& state = *started;
  state.CurrentFileName = AddDefaultExtension(typed, WorkFileKind::WorkFile);
  const std::string path = FileSystemPath(state.CurrentFileName);
  if (!NothingThere(path)) {
    state.Document = ParseWorkFile(ReadWholeFile(path));
    state.SavedDocument = state.Document;
  }
  return started;
}

}  // namespace fretix
