#include "files/starting_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/default_extension.h"
#include "files/file_names.h"
#include "files/piece_file.h"

namespace fretix {
namespace {

// Nothing there to read, a link that leads nowhere included: the first
// save makes the file (through the link, as every save goes).
bool NothingThere(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

std::unique_ptr<ProgramState> StartingState(const std::string& typed, std::string* importReport) {
  auto started = std::make_unique<ProgramState>();
  ProgramState& state = *started;
  state.CurrentFileName = AddDefaultExtension(typed, WorkFileKind::WorkFile);
  if (NothingThere(FileSystemPath(state.CurrentFileName))) return started;
  OpenedPiece piece = ReadPieceFile(state.CurrentFileName);
  if (piece.imported) {
    if (importReport) *importReport = DescribeTabText(*piece.imported);
    if (!piece.takenName.empty()) state.StartNotices.push_back(DescribeNaming(piece));
    if (piece.imported->cellsLeftOut > 0)
      state.StartNotices.push_back(DescribeLeftOut(*piece.imported));
  }
  LayFirstPiece(state, piece.document);
  // A piece read from a text tab is saved nowhere yet.
  if (piece.imported) {
    state.Log.nameWithoutFile(piece.fileName);
  } else {
    state.Log.fileHolds(piece.fileName);
  }
  state.CurrentFileName = std::move(piece.fileName);
  return started;
}

}  // namespace fretix
