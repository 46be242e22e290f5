/*
 * Shows the hint and prompt on the message row and hands back the line typed; blanking the row
 * afterwards is left to the caller.
 */
#include "files/file_prompt.h"

#include "core/line_entry.h"
#include "core/message_row.h"
#include "core/screen_layout.h"

namespace fretix {
namespace {

constexpr int kHintColumn = 70;
constexpr int kPromptColour = 15;

}  // namespace

std::string AskFileName(Program& p, std::string_view hint, std::string_view defaultName) {
  p.writeAt(kMessageRow, kHintColumn, kPromptColour, hint);
  // LineEntry prompts wherever the cursor stands, so it goes to column 1 after the hint.
  p.screen().locate(kMessageRow, 1);
  return LineEntry(p, "Enter Filename:", kLastEntryColumn, defaultName);
}

void ClearFilePrompt(Program& p) {
  p.screen().setColour(kPromptColour);
  ClearMessageRow(p);
}

}  // namespace fretix
