// The handle every part of the program works through: the console and the
// program-wide state.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "console/console.h"
#include "core/program_state.h"
#include "piece/edit_history.h"

namespace fretix {

class Program {
 public:
  explicit Program(Console& console) : console(console) {}

  Console& console;
  ProgramState state;
  // Outside the state, as an erase-all that replaces the state is a change
  // to take back too.
  EditHistory history;
  // Counts full redraws of the editor screen, so that code that put
  // something on the screen can tell whether it has been drawn over since.
  uint64_t screenDraws = 0;
  // How many full screens (help pages, options, chord screens) stand over
  // the staves: while any does, editor commands change the document only
  // and leave the screen to the one on top.
  int screensOver = 0;
  // Set when an error left a full screen without putting the editor screen
  // back.
  bool editorScreenLost = false;
  // Where a move of music lays out the piece it makes, kept for the run so
  // that each move reuses the room of the last instead of touching a fresh
  // quarter megabyte.
  std::unique_ptr<TabDocument> workPiece;

  Screen& screen() { return console.screen(); }
  bool stavesShown() const { return screensOver == 0; }
  // Writes a code page 437 text at a place in a colour.
  void writeAt(int row, int col, int colour, std::string_view text);
  // Writes at a place in the current colour.
  void writeAt(int row, int col, std::string_view text);
  // Waits for the next ordinary key and returns it.
  std::string readKey();
};

}  // namespace fretix
