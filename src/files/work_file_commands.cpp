#include "files/work_file_commands.h"

#include <new>
#include <string>
#include <utility>

#include "core/current_file_box.h"
#include "core/fitted_name.h"
#include "core/notice.h"
#include "core/screen_layout.h"
#include "core/staves.h"
#include "files/default_extension.h"
#include "files/file_names.h"
#include "files/file_prompt.h"
#include "files/foreign_file.h"
#include "files/piece_file.h"
#include "formats/work_file.h"
#include "storage/durable_file.h"
#include "storage/file_length.h"

namespace fretix {
namespace {

// What a load blanks once the piece is in: the prompt and the name typed.
constexpr int kLoadPromptWidth = 36;

constexpr std::string_view kWorkFileHint = "(*.FTX)";
constexpr int kMessageColumn = 37;
constexpr int kMessageColour = 4;
constexpr int kPromptColour = 15;
constexpr std::string_view kNothingSaved = "*No Name: Nothing Saved*";
constexpr std::string_view kOutOfMemory = "*Out of Memory*";

// An empty entry with no name to fall back on saves nothing; the user is
// told so, as after a failed save, and not left to think the work is safe.
void SayNothingSaved(Program& p) {
  p.writeAt(kMessageRow, kMessageColumn, kMessageColour, kNothingSaved);
  p.readKey();
}

// A file that is no work file is replaced only when the user says so: the
// answer destroys a document, so only "y" is yes and Enter is no. A no is
// told until a key, so that nobody takes the piece for saved.
bool ReplaceAgreed(Program& p, std::string_view name) {
  constexpr std::string_view kQuestion = " is not a work file. Replace it? (y/N)";
  constexpr std::string_view kNotSaved = "Not saved (any key)";
  const std::string question =
      FittedName(name, kCommandTextsWidth - kQuestion.size()) + std::string(kQuestion);
  p.writeAt(kMessageRow, 1, kPromptColour, question);
  const bool yes = p.readKey() == "y";
  p.writeAt(kMessageRow, 1, std::string(question.size(), ' '));
  if (!yes) ShowUntilKey(p, kNotSaved);
  return yes;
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
  const std::string path = FileSystemPath(s.CurrentFileName);
  if (HoldsOtherThanAWorkFile(path)) {
    ClearFilePrompt(p);
    if (!ReplaceAgreed(p, s.CurrentFileName)) {
      s.ErrorContext = FileCommandUnderWay::kNone;
      return;
    }
  }
  ReplaceFile(path, FormatWorkFile(s.Document));
  s.Log.fileHolds(s.CurrentFileName);
  ClearFilePrompt(p);
  s.ErrorContext = FileCommandUnderWay::kNone;
}

// The file is read whole before the document changes, so a load that fails
// leaves the piece on screen as it was. A text tab comes in as the piece of
// a free work-file name beside it, which is saved nowhere yet.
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
  const std::string naming = DescribeNaming(piece);
  ReplacePiece(s, piece.document);
  if (piece.imported) {
    s.Log.nameWithoutFile(piece.fileName);
  } else {
    s.Log.fileHolds(piece.fileName);
  }
  SetCurrentFileName(p, std::move(piece.fileName));
  RebuildEditorScreen(p);
  p.writeAt(kMessageRow, 1, std::string(kLoadPromptWidth, ' '));
  s.ErrorContext = FileCommandUnderWay::kNone;
  if (!naming.empty()) ShowUntilKey(p, naming);
  if (piece.imported && piece.imported->cellsLeftOut > 0)
    ShowUntilKey(p, DescribeLeftOut(*piece.imported));
}

}  // namespace fretix
