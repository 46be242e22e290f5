#include "core/line_entry.h"

#include <algorithm>
#include <optional>

#include "core/fitted_name.h"
#include "core/key_traps.h"
#include "formats/line_entry_parse.h"
#include "text/cp437.h"

namespace fretix {
namespace {

constexpr char kBackspace = 8;
constexpr std::string_view kRedo = "Redo from start";

bool Typable(const std::string& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127;
}

// The first line of a pasted text (UTF-8) as the keys that would type it:
// code page 437 characters; what the code page lacks is left out.
std::string FirstLineTyped(std::string_view pasted) {
  pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
  std::string keys;
  cp437::AppendCodePage(pasted, {utf8::Form::kLoose, cp437::NotUtf8::kDrop, cp437::Lacking::kDrop},
                        keys);
  return keys;
}

// Reads keys until Enter, echoing them from the screen's cursor on;
// std::nullopt when an Esc comes instead. A paste types its first line.
std::optional<std::string> ReadTypedLine(Program& p, int lastColumn) {
  Screen& s = p.screen();
  const int row = s.cursorRow();
  const int first = s.cursorCol();
  std::string typed;
  auto type = [&](const std::string& key) {
    if (!Typable(key) || first + static_cast<int>(typed.size()) > lastColumn) return;
    typed += key;
    s.write(key);
  };
  s.showTextCursor(true);
  LetShiftKeysThrough(p);
  while (true) {
    const std::string key = p.console.pollKey();
    if (EscapePressed(p.state)) {
      s.showTextCursor(false);
      return std::nullopt;
    }
    if (std::optional<std::string> pasted = p.console.keyboard().takePaste()) {
      for (const char c : FirstLineTyped(*pasted)) type(std::string(1, c));
    }
    if (key.empty()) {
      p.console.awaitInput();
    } else if (key == "\r") {
      break;
    } else if (key.size() == 1 && key[0] == kBackspace) {
      if (typed.empty()) continue;
      typed.pop_back();
      p.writeAt(row, first + static_cast<int>(typed.size()), " ");
      s.locate(row, first + static_cast<int>(typed.size()));
    } else {
      type(key);
    }
  }
  s.showTextCursor(false);
  return typed;
}

}  // namespace

std::string LineEntry(Program& p, std::string_view prompt, int lastColumn,
                      std::string_view shownDefault) {
  Screen& s = p.screen();
  const int row = s.cursorRow();
  const int col = s.cursorCol();
  bool refused = false;
  while (true) {
    s.locate(row, col);
    s.write(prompt);
    s.write("? ");
    const int typingFrom = s.cursorCol();
    const std::string shown = FittedName(
        shownDefault, static_cast<std::size_t>(std::max(0, lastColumn - typingFrom + 1)));
    s.write(shown);
    s.locate(row, typingFrom);
    const std::optional<std::string> typed = ReadTypedLine(p, lastColumn);
    if (refused && row < Screen::kRows) p.writeAt(row + 1, 1, std::string(kRedo.size(), ' '));
    std::optional<std::string> entry = typed ? ParseLineEntry(*typed) : std::string();
    if (entry) {
      s.locate(row, 1);
      s.endLine();
      return *entry;
    }
    // Blanks over the refused line and what stood under it, so the prompt
    // comes back as it was first shown.
    p.writeAt(row, col, std::string(typingFrom - col + std::max(typed->size(), shown.size()), ' '));
    if (row < Screen::kRows) p.writeAt(row + 1, 1, kRedo);
    refused = true;
  }
}

}  // namespace fretix
