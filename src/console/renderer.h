// Turns the Screen into the bytes that bring a terminal up to date: a diff
// of cells against what was sent last, cursor moves only where cells are
// not adjacent and by the shortest sequence that gets there, colour codes
// only where they change.
#pragma once

#include <optional>
#include <string>

#include "console/screen.h"

namespace fretix {

class Renderer {
 public:
  // The bytes that make the terminal show `screen`. The first call after
  // construction, resize() or invalidate() repaints everything.
  std::string render(const Screen& screen);
  // The terminal's size; below 80 x 25 a message takes the place of the screen.
  void resize(int rows, int cols);
  void invalidate();

 private:
  bool fits() const { return rows_ >= Screen::kRows && cols_ >= Screen::kCols; }
  std::string sizeMessage();
  void clearTerminal(std::string& out);
  void drawChanges(const Screen& screen, const Screen& before, std::string& out);
  void drawCell(int row, int col, const Cell& cell, std::string& out);
  void moveTo(int row, int col, std::string& out);
  void address(int row, int col, std::string& out);
  void setPen(const Cell& cell, std::string& out);
  void placeTextCursor(const Screen& screen, bool stateKnown, std::string& out);

  std::optional<Screen> sent_;
  int rows_ = Screen::kRows;
  int cols_ = Screen::kCols;
  // What the terminal was last told. Relative moves start from the cursor's
  // place only while it is known; otherwise the next move is a full address.
  bool cursorKnown_ = false;
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  int colour_ = -1;  // -1: not known
  bool blink_ = false;
  bool cursorShown_ = false;
  bool messageUp_ = false;  // the small-terminal message stands instead of the screen
};

}  // namespace fretix
