#include "editor/quit_and_erase.h"

#include <string>

#include "core/screen_layout.h"

namespace fretix {
namespace {

// Asks on row 23 and reads keys until "y", "n" or Enter; true for yes.
bool ConfirmLoss(Program& p, std::string_view question) {
  p.writeAt(kMessageRow, 1, question);
  std::string key;
  while (key != "y" && key != "n" && key != "\r") key = p.readKey();
  p.writeAt(kMessageRow, 1, std::string(23, ' '));
  return key != "n";
}

}  // namespace

void QuitCommand(Program& p) {
  if (!ConfirmLoss(p, "Lose all changes? (y/n) ")) return;
  p.screen().clear();
  p.state.QuitConfirmed = true;
}

void EraseAllCommand(Program& p) {
  if (ConfirmLoss(p, "Lose all changes? (y/n)")) p.state.RestartFlag = 1;
}

}  // namespace fretix
