#include "console/screen.h"

#include <algorithm>
#include <cstring>

namespace fretix {

void Screen::clear() {
  cells_.fill(Cell{});
  row_ = 1;
  col_ = 1;
}

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void Screen::write(std::string_view text) {
  for (const char c : text) {
    if (row_ > kRows) return;
    cells_[index(row_, col_)] = Cell{static_cast<uint8_t>(c), colour_};
    if (++col_ > kCols) {
      col_ = 1;
      ++row_;
    }
  }
  // The cursor never rests below the screen: a write that ends in the last
  // cell leaves it there, as the PC does before it would scroll.
  if (row_ > kRows) {
    row_ = kRows;
    col_ = kCols;
  }
}

bool Screen::sameRow(const Screen& other, int row) const {
  static_assert(sizeof(Cell) == 2, "cells compare as bytes");
  return std::memcmp(&cells_[index(row, 1)], &other.cells_[index(row, 1)], kCols * sizeof(Cell)) ==
         0;
}

void Screen::endLine() {
  col_ = 1;
  if (row_ < kRows) ++row_;
}

}  // namespace fretix
