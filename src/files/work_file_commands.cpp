#include <string>

#include "core/notice.h"
#include "core/screen_layout.h"
#include "core/staves.h"
#include "files/default_extension.h"
#include "files/file_commands.h"
#include "files/file_names.h"
#include "files/file_prompt.h"
#include "files/piece_file.h"
#include "files/safe_file.h"
#include "files/work_file.h"

namespace fretix {
namespace {

constexpr int kNameColumn = 18;
constexpr std::string_view kWorkFileHint = "(*.FTX)";

}  // namespace

void ShowCurrentFile(Program& p) {
  p.writeAt(19, 59, std::string(14, ' '));
  p.writeAt(19, 59, 11, p.state.CurrentFileName);
  p.screen().setColour(15);
}

void SaveWorkFile(Program& p) {
  ProgramState& s = p.state;
  s.ErrorContext = kWriteUnderWay;
  const std::string defaultName = s.CurrentFileName;
  if (!defaultName.empty()) p.writeAt(kMessageRow, kNameColumn, 15, defaultName);
  s.CurrentFileName = AskFileName(p, kWorkFileHint);
  if (s.CurrentFileName.empty()) s.CurrentFileName = defaultName;
  // With no name to save under, an empty entry cancels, as "." does.
  if (s.CurrentFileName == "." || s.CurrentFileName.empty()) {
    ClearFilePrompt(p, 46);
    s.ErrorContext = kNoFileCommand;
    return;
  }
  s.CurrentFileName = AddDefaultExtension(s.CurrentFileName, WorkFileKind::WorkFile);
  ReplaceFile(FileSystemPath(s.CurrentFileName), FormatWorkFile(s.Document));
  s.SavedDocument = s.Document;
  ClearFilePrompt(p, 34);
  ShowCurrentFile(p);
  s.ErrorContext = kNoFileCommand;
}

// The file is read whole before the document changes, so a load that fails
// leaves the piece on screen as it was. A text tab comes in as the piece of
// the work file beside it, which is saved nowhere yet.
void LoadWorkFile(Program& p) {
  ProgramState& s = p.state;
  s.ErrorContext = kLoadUnderWay;
  s.CurrentFileName = AskFileName(p, kWorkFileHint);
  if (s.CurrentFileName.empty()) {
    s.ErrorContext = kNoFileCommand;
    ClearFilePrompt(p, 27);
    return;
  }
  s.CurrentFileName = AddDefaultExtension(s.CurrentFileName, WorkFileKind::WorkFile);
  OpenedPiece piece = ReadPieceFile(s.CurrentFileName);
  s.Document = std::move(piece.document);
  s.SavedDocument = piece.imported ? TabDocument{} : s.Document;
  s.CurrentFileName = std::move(piece.fileName);
  RebuildEditorScreen(p);
  p.writeAt(kMessageRow, 1, std::string(36, ' '));
  ShowCurrentFile(p);
  s.ErrorContext = kNoFileCommand;
  if (piece.imported && piece.imported->cellsLeftOut > 0)
    ShowUntilKey(p, DescribeLeftOut(*piece.imported));
}

}  // namespace fretix
