// The editor as a whole: start-up, the main loop, restarts, until quit.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "editor/program_state.h"

namespace fretix {

class Program {
 public:
  explicit Program(Console& console) : console(console) {}

  // Start-up and the main loop, again after every confirmed erase-all,
  // until the user quits; the screen is cleared then.
  void run();

  Console& console;
  ProgramState state;
  // Counts full redraws of the editor screen, so that code that put
  // something on the screen can tell whether it has been drawn over since.
  uint64_t screenDraws = 0;

  Screen& screen() { return console.screen(); }
  // Writes a code page 437 text at a place in a colour.
  void writeAt(int row, int col, int colour, std::string_view text);
  // Writes at a place in the current colour.
  void writeAt(int row, int col, std::string_view text);
  // Waits for the next ordinary key and returns it.
  std::string readKey();
};

// Runs the editor on `console` until the user quits.
void RunProgram(Console& console);

}  // namespace fretix
