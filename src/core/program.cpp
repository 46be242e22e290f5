/*
 * Places text on the screen and waits for keys on behalf of the rest of the program.
 */
#include "core/program.h"

#include "core/key_traps.h"

namespace fretix {

// The colour stays set afterwards, so later writes without a colour use it.
void Program::writeAt(int row, int col, int colour, std::string_view text) {
  screen().setColour(colour);
  writeAt(row, col, text);
}

void Program::writeAt(int row, int col, std::string_view text) {
  screen().locate(row, col);
  screen().write(text);
}

std::string Program::readKey() {
  // The Shift keys keep coming through after the return, until the editor's traps are on again.
  LetShiftKeysThrough(*this);
  while (true) {
    std::string key = console.pollKey();
    if (!key.empty()) return key;
    console.awaitInput();
  }
}

}  // namespace fretix
