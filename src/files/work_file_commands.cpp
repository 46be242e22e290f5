#include "files/work_file_commands.h"

#include <new>
#include <string>
#include <utility>

#include "core/current_file_box.h"
#include "core/notice.h"
#include "core/screen_layout.h"
#include "core/staves.h"
#include "files/default_extension.h"
#include "files/file_names.h"
#include "files/file_prompt.h"
#include "files/piece_file.h"
#include "files/safe_file.h"
#include "files/work_file.h"

namespace fretix {
namespace {

// What a load blanks once the piece is in: the prompt and the name typed.
constexpr int kLoadPromptWidth = 36;

constexpr std::string_view kWorkFileHint = "(*.FTX)";
constexpr int kMessageColumn = 37;
constexpr int kMessageColour = 4;
constexpr std::string_view kNothingSaved = "*No Name: Nothing Saved*";
constexpr std::string_view kOutOfMemory = "*Out of Memory*";

// An empty entry with no name to fall back on saves nothing; the user is
// told so, as after a failed save, and not left to think the work is safe.
void SayNothingSaved(Program& p) {
  p.writeAt(kMessageRow, kMessageColumn, kMessageColour, kNothingSaved);
  p.readKey();
}

// A file too large for the memory there is (ulimit -v) is not loaded; the
// piece and its name stay as they were, so that a save goes where it went
// before, and the user is told until a key.
void SayOutOfMemory(Program& p) {
  p.writeAt(kMessageRow, kMessageColumn, kMessageColour, kOutOfMemory);
  p.readKey();
  ClearFilePrompt(p);
}

}  // namespace

void SaveWorkFile(Program& p) {
  ProgramState& s = p.state;
  s.ErrorContext = FileCommandUnderWay::kWrite;
  const std::string defaultName = s.CurrentFileName;
  std::string entry = AskFileName(p, kWorkFileHint, defaultName);
  if (entry.empty()) entry = defaultName;
  SetCurrentFileName(p, std::move(entry));
  if (s.CurrentFileName == "." || s.CurrentFileName.empty()) {
    if (s.CurrentFileName.empty()) SayNothingSaved(p);
    ClearFilePrompt(p);
    s.ErrorContext = FileCommandUnderWay::kNone;
    return;
  }
  SetCurrentFileName(p, AddDefaultExtension(s.CurrentFileName, WorkFileKind::WorkFile));
  ReplaceFile(FileSystemPath(s.CurrentFileName), FormatWorkFile(s.Document));
  s.SavedDocument = s.Document;
  s.ErasedSinceSave = false;
  ClearFilePrompt(p);
  s.ErrorContext = FileCommandUnderWay::kNone;
}

// The file is read whole before the document changes, so a load that fails
// leaves the piece on screen as it was. A text tab comes in as the piece of
// the work file beside it, which is saved nowhere yet.
void LoadWorkFile(Program& p) {
  ProgramState& s = p.state;
  s.ErrorContext = FileCommandUnderWay::kLoad;
  std::string previousName = s.CurrentFileName;
  SetCurrentFileName(p, AskFileName(p, kWorkFileHint));
  if (s.CurrentFileName.empty()) {
    s.ErrorContext = FileCommandUnderWay::kNone;
    ClearFilePrompt(p);
    return;
  }
  SetCurrentFileName(p, AddDefaultExtension(s.CurrentFileName, WorkFileKind::WorkFile));
  OpenedPiece piece;
  try {
    piece = ReadPieceFile(s.CurrentFileName);
  } catch (const std::bad_alloc&) {
    s.ErrorContext = FileCommandUnderWay::kNone;
    SetCurrentFileName(p, std::move(previousName));
    SayOutOfMemory(p);
    return;
  }
  s.Document = std::move(piece.document);
  s.SavedDocument = piece.imported ? TabDocument{} : s.Document;
  s.ErasedSinceSave = false;
  SetCurrentFileName(p, std::move(piece.fileName));
  RebuildEditorScreen(p);
  p.writeAt(kMessageRow, 1, std::string(kLoadPromptWidth, ' '));
  s.ErrorContext = FileCommandUnderWay::kNone;
  if (piece.imported && piece.imported->cellsLeftOut > 0)
    ShowUntilKey(p, DescribeLeftOut(*piece.imported));
}

}  // namespace fretix
