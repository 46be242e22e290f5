#include "files/file_prompt.h"

#include "core/line_entry.h"
#include "core/screen_layout.h"

namespace fretix {
namespace {

constexpr int kHintColumn = 70;
constexpr int kHintWidth = 7;
constexpr int kPromptColour = 15;

}  // namespace

std::string AskFileName(Program& p, std::string_view hint) {
  p.writeAt(kMessageRow, kHintColumn, kPromptColour, hint);
  p.screen().locate(kMessageRow, 1);
  return LineEntry(p, "Enter Filename:");
}

void ClearFilePrompt(Program& p, int blanks) {
  p.writeAt(kMessageRow, 1, kPromptColour, std::string(blanks, ' '));
  p.writeAt(kMessageRow, kHintColumn, std::string(kHintWidth, ' '));
}

}  // namespace fretix
