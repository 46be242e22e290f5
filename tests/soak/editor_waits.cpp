/*
 * Answers from the program's state, screen and keyboard as they stand at the call, without
 * waiting.
 */
#include "editor_waits.h"

#include "core/key_traps.h"
#include "core/screen_layout.h"
#include "keyboard_probe.h"

namespace fretix::soak {

bool EditorIdle(const Program& p) {
  return p.stavesShown() && !p.editorScreenLost && !p.console.screen().textCursorVisible() &&
         p.state.ErrorContext == FileCommandUnderWay::kNone && p.state.StartNotices.empty() &&
         !KeyboardProbe::hasPaste(p.console.keyboard()) && !p.console.keyboard().hasKey();
}

bool PressesHeld(const Program& p) {
  for (int n = 1; n < Keyboard::kTraps; ++n) {
    if (n != trap::kEsc && KeyboardProbe::pending(p.console.keyboard(), n)) return true;
  }
  return false;
}

std::string MessageRow(const Program& p) {
  std::string text;
  for (int col = 1; col <= Screen::kCols; ++col) {
    text += static_cast<char>(p.console.screen().charAt(kMessageRow, col));
  }
  // On a blank row the search gives npos, and npos + 1 wraps to 0, which leaves an empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool Asked(const Program& p, std::string_view question) {
  // The row has lost its trailing blanks, so a question that ends in one matches only with text
  // after it.
  return MessageRow(p).starts_with(question);
}

}  // namespace fretix::soak
