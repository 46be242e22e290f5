/*
 * Runs the whole text output command: it asks for a name, then what to do with a file that already
 * holds something, then for the heading, and finally formats and writes the piece. ErrorContext is
 * set to kWrite before the first question and cleared on each normal return, so a FileError on the
 * way leaves it set. A new return path has to clear it as well.
 */
#include "files/tab_output_command.h"

#include <string>

#include "core/current_file_box.h"
#include "core/line_entry.h"
#include "core/message_row.h"
#include "core/screen_layout.h"
#include "files/default_extension.h"
#include "files/file_names.h"
#include "files/file_prompt.h"
#include "formats/tab_text_writer.h"
#include "storage/durable_file.h"
#include "storage/file_length.h"

namespace fretix {
namespace {

// The columns blanked first behind the title and artist prompts: the
// prompt and the start of the line typed behind it.
constexpr int kAskedLineWidth = 49;

enum class Answer { Append, Overwrite, Cancel };

// Waits until a, o or c is typed in lower case; other keys, the capitals shown in the prompt
// included, are passed over.
Answer AskWhatToDo(Program& p) {
  p.writeAt(kMessageRow, 1, 28, "File Exists!!          ");
  p.screen().setColour(12);
  p.screen().write("(A)ppend, (O)verwrite, or (C)ancel?");
  p.screen().setColour(15);
  while (true) {
    const std::string key = p.readKey();
    if (key == "a") return Answer::Append;
    if (key == "o") return Answer::Overwrite;
    if (key == "c") return Answer::Cancel;
  }
}

std::string AskLine(Program& p, std::string_view prompt) {
  p.screen().locate(kMessageRow, 1);
  std::string line = LineEntry(p, prompt);
  p.writeAt(kMessageRow, 1, std::string(kAskedLineWidth, ' '));
  // What was typed may run on to column 68, past the prompt and the line
  // as far as they are blanked first.
  ClearMessageRow(p, kAskedLineWidth + 1);
  return line;
}

}  // namespace

void WriteTablatureText(Program& p) {
  ProgramState& s = p.state;
  s.ErrorContext = FileCommandUnderWay::kWrite;
  SetCurrentFileName(p, AskFileName(p, "(*.TAB)"));
  ClearFilePrompt(p);
  // Tested before the extension is added, while an empty entry can still be told from a name.
  if (s.CurrentFileName.empty()) {
    s.ErrorContext = FileCommandUnderWay::kNone;
    return;
  }
  SetCurrentFileName(p, AddDefaultExtension(s.CurrentFileName, WorkFileKind::TablatureText));
  const std::string path = FileSystemPath(s.CurrentFileName);
  // A missing or empty file keeps this value, so it gets a heading and goes through ReplaceFile
  // without a question.
  Answer answer = Answer::Overwrite;
  if (FileHoldsBytes(path)) {
    answer = AskWhatToDo(p);
    p.writeAt(kMessageRow, 1, std::string(kCommandTextsWidth, ' '));
    if (answer == Answer::Cancel) {
      s.ErrorContext = FileCommandUnderWay::kNone;
      return;
    }
  }
  std::string text;
  if (answer != Answer::Append) {
    const std::string title = AskLine(p, "Enter Song Title");
    const std::string artist = AskLine(p, "Enter Artist");
    text = FormatTablatureHeading(title, artist);
  }
  // For an append the text is still empty here, so only the staves are added, set off by the blank
  // lines they begin with.
  text += FormatTablatureStaves(s.Document, s.ViewTop);
  if (answer == Answer::Append) {
    AppendToFile(path, text);
  } else {
    ReplaceFile(path, text);
  }
  s.ErrorContext = FileCommandUnderWay::kNone;
}

}  // namespace fretix
