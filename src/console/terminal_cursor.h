// What the renderer knows of the terminal between two writes: where its
// cursor stands and which pen is set; and the fewest bytes that draw a cell
// from there.
#pragma once

#include <string>

#include "console/screen.h"

namespace fretix {

class TerminalCursor {
 public:
  // After a clear, which also sets the pen every repaint starts with.
  void cleared(int colour);
  // Something else wrote to the terminal: neither place nor pen is known.
  void forget();
  // The place only: text of unknown width was written, or the terminal may
  // have moved its cursor itself.
  void forgetPlace() { placeKnown_ = false; }

  bool at(int row, int col) const { return placeKnown_ && row == row_ && col == col_; }

  // Appends the bytes that draw `cell` at row, col: a move if the cursor is
  // elsewhere, a pen if the cell needs another, the character.
  void draw(int row, int col, const Cell& cell, std::string& out);
  // Appends the shortest move to row, col (nothing when it is there).
  void moveTo(int row, int col, std::string& out);
  // Appends a full address of row, col, which holds whatever the terminal did.
  void address(int row, int col, std::string& out);

 private:
  void setPen(const Cell& cell, std::string& out);

  bool placeKnown_ = false;
  int row_ = 1;
  int col_ = 1;
  int colour_ = -1;  // -1: not known
};

}  // namespace fretix
