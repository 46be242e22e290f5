#include "core/line_entry.h"

#include <optional>

#include "core/line_entry_parse.h"

namespace fretix {
namespace {

constexpr char kEnter = 13;
constexpr char kBackspace = 8;
constexpr std::string_view kRedo = "Redo from start";

bool IsTypedCharacter(const std::string& key) {
  if (key.size() != 1) return false;
  const auto c = static_cast<unsigned char>(key[0]);
  return c >= 32 && c != 127;
}

// One line as typed, echoed from `col` on; std::nullopt when Esc came.
std::optional<std::string> TypeLine(Program& p, int row, int col, int lastColumn) {
  Screen& s = p.screen();
  std::string typed;
  s.showTextCursor(true);
  while (true) {
    s.locate(row, col + static_cast<int>(typed.size()));
    const std::string key = p.console.pollKey();
    if (p.state.EscapeFlag == 1) {
      s.showTextCursor(false);
      return std::nullopt;
    }
    if (key.empty()) {
      p.console.awaitInput();
    } else if (key[0] == kEnter && key.size() == 1) {
      s.showTextCursor(false);
      return typed;
    } else if (key[0] == kBackspace && key.size() == 1 && !typed.empty()) {
      typed.pop_back();
      p.writeAt(row, col + static_cast<int>(typed.size()), " ");
    } else if (IsTypedCharacter(key) && col + static_cast<int>(typed.size()) <= lastColumn) {
      s.write(key);
      typed += key;
    }
  }
}

}  // namespace

std::string LineEntry(Program& p, std::string_view prompt, int lastColumn) {
  Screen& s = p.screen();
  const int row = s.cursorRow();
  const int col = s.cursorCol();
  bool redone = false;
  std::optional<std::string> entry;
  while (!entry) {
    p.writeAt(row, col, prompt);
    s.write("? ");
    const int typingCol = s.cursorCol();
    const std::optional<std::string> typed = TypeLine(p, row, typingCol, lastColumn);
    if (typed) entry = ParseLineEntry(*typed);
    if (!typed) entry = std::string();
    if (!entry) {
      // The refused text goes, so that the prompt comes back as it was.
      p.writeAt(row, typingCol, std::string(typed->size(), ' '));
      p.writeAt(row + 1, 1, kRedo);
      redone = true;
    }
  }
  if (redone) p.writeAt(row + 1, 1, std::string(kRedo.size(), ' '));
  s.locate(row + 1, 1);
  return *entry;
}

}  // namespace fretix
