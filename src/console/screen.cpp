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
  // The cells run on from row to row, so a text is one run of the array;
  // what would go below the screen is dropped.
  const std::size_t start = static_cast<std::size_t>(index(row_, col_));
  const std::size_t n = std::min(text.size(), cells_.size() - start);
  for (std::size_t i = 0; i < n; ++i) {
    cells_[start + i] = Cell{static_cast<uint8_t>(text[i]), colour_};
  }
  // The cursor never rests below the screen: a write that ends in the last
  // cell leaves it there, as the PC does before it would scroll.
  const std::size_t after = std::min(start + n, cells_.size() - 1);
  row_ = static_cast<int>(after / kCols) + 1;
  col_ = static_cast<int>(after % kCols) + 1;
}

bool Screen::sameRow(const Screen& other, int row) const {
  static_assert(sizeof(Cell) == 2, "cells compare as bytes");
  return std::memcmp(&cells_[index(row, 1)], &other.cells_[index(row, 1)], kCols * sizeof(Cell)) ==
         0;
}

void Screen::copyRow(const Screen& other, int row) {
  std::memcpy(&cells_[index(row, 1)], &other.cells_[index(row, 1)], kCols * sizeof(Cell));
}

bool Screen::sameCursor(const Screen& other) const {
  return row_ == other.row_ && col_ == other.col_ && colour_ == other.colour_ &&
         textCursor_ == other.textCursor_;
}

void Screen::copyCursor(const Screen& other) {
  row_ = other.row_;
  col_ = other.col_;
  colour_ = other.colour_;
  textCursor_ = other.textCursor_;
}

void Screen::endLine() {
  col_ = 1;
  if (row_ < kRows) ++row_;
}

}  // namespace fretix
