#include <string>

#include "core/line_entry.h"
#include "core/screen_layout.h"
#include "core/staves.h"
#include "files/default_extension.h"
#include "files/file_commands.h"
#include "files/file_names.h"
#include "files/safe_file.h"
#include "files/work_file.h"

namespace fretix {
namespace {

constexpr int kLoading = 1;
constexpr int kWriting = 2;
constexpr int kHintColumn = 70;
constexpr int kNameColumn = 18;

void WriteHint(Program& p, std::string_view hint) {
  p.writeAt(kMessageRow, kHintColumn, 15, hint);
}

// Blanks the prompt's row from column 1 and the hint.
void ClearPrompt(Program& p, int blanks) {
  p.writeAt(kMessageRow, 1, 15, std::string(blanks, ' '));
  p.writeAt(kMessageRow, kHintColumn, std::string(7, ' '));
}

std::string AskFileName(Program& p) {
  p.screen().setColour(15);
  p.screen().locate(kMessageRow, 1);
  return LineEntry(p, "Enter Filename:");
}

}  // namespace

void ShowCurrentFile(Program& p) {
  p.writeAt(19, 59, std::string(14, ' '));
  p.writeAt(19, 59, 11, p.state.CurrentFileName);
  p.screen().setColour(15);
}

void SaveWorkFile(Program& p) {
  ProgramState& s = p.state;
  s.ErrorContext = kWriting;
  WriteHint(p, "(*.FTX)");
  const std::string defaultName = s.CurrentFileName;
  if (!defaultName.empty()) p.writeAt(kMessageRow, kNameColumn, defaultName);
  s.CurrentFileName = AskFileName(p);
  if (s.CurrentFileName.empty()) s.CurrentFileName = defaultName;
  // With no name to save under, an empty entry cancels, as "." does.
  if (s.CurrentFileName == "." || s.CurrentFileName.empty()) {
    ClearPrompt(p, 46);
    s.ErrorContext = 0;
    return;
  }
  s.CurrentFileName = AddDefaultExtension(s.CurrentFileName, WorkFileKind::WorkFile);
  ReplaceFile(FileSystemPath(s.CurrentFileName), FormatWorkFile(s.Document));
  s.SavedDocument = s.Document;
  ClearPrompt(p, 34);
  ShowCurrentFile(p);
  s.ErrorContext = 0;
}

// The file is read whole before the document changes, so a load that fails
// leaves the piece on screen as it was.
void LoadWorkFile(Program& p) {
  ProgramState& s = p.state;
  s.ErrorContext = kLoading;
  WriteHint(p, "(*.FTX)");
  s.CurrentFileName = AskFileName(p);
  if (s.CurrentFileName.empty()) {
    s.ErrorContext = 0;
    ClearPrompt(p, 27);
    return;
  }
  s.CurrentFileName = AddDefaultExtension(s.CurrentFileName, WorkFileKind::WorkFile);
  s.Document = ParseWorkFile(ReadWholeFile(FileSystemPath(s.CurrentFileName)));
  s.SavedDocument = s.Document;
  RebuildEditorScreen(p);
  p.writeAt(kMessageRow, 1, std::string(36, ' '));
  ShowCurrentFile(p);
  s.ErrorContext = 0;
}

}  // namespace fretix
