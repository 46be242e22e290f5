// Turns the Screen into the bytes that bring a terminal up to date: a diff
// of cells against what was sent last, cursor moves only where cells are
// not adjacent, colour codes only where they change.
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
  std::optional<Screen> sent_;
  int rows_ = Screen::kRows;
  int cols_ = Screen::kCols;
  // ... what the terminal was last told: cursor place, colour, blink, whether
  //     the small-terminal message is up
};

}  // namespace fretix
