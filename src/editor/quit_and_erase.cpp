#include "editor/quit_and_erase.h"

#include <string>
#include <string_view>

#include "core/screen_layout.h"

namespace fretix {
namespace {

// Both questions, the quit one with a blank behind it; the answer blanks
// the question's own width.
constexpr std::string_view kLoseChanges = "Lose all changes? (y/n)";

// Asks on row 23 and reads keys until "y", "n" or Enter; true for yes.
bool ConfirmLoss(Program& p, std::string_view question) {
  p.writeAt(kMessageRow, 1, question);
  std::string key;
  while (key != "y" && key != "n" && key != "\r") key = p.readKey();
  p.writeAt(kMessageRow, 1, std::string(kLoseChanges.size(), ' '));
  return key != "n";
}

}  // namespace

void QuitCommand(Program& p) {
  if (!ConfirmLoss(p, std::string(kLoseChanges) + " ")) return;
  p.screen().clear();
  p.state.QuitConfirmed = true;
}

void EraseAllCommand(Program& p) {
  if (ConfirmLoss(p, kLoseChanges)) p.state.RestartFlag = 1;
}

}  // namespace fretix
