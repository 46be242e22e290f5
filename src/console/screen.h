// The 80 x 25 text screen as the program sees it: a grid of code page 437
// characters with a colour each, a text cursor and a current colour.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace fretix {

inline constexpr int kBlink = 16;  // added to a colour, makes it blink

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;  // colour 0 to 15, + kBlink for blinking
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen() { clear(); }

  // Blanks every cell and puts the cursor at row 1, column 1.
  void clear();
  void locate(int row, int col);
  void setColour(int attr) { colour_ = static_cast<uint8_t>(attr); }
  int colour() const { return colour_; }
  // Writes code page 437 bytes at the cursor in the current colour. The
  // cursor moves on and wraps to the next row after column 80; what would
  // fall below row 25 is dropped.
  void write(std::string_view text);
  void write(char ch) { write(std::string_view(&ch, 1)); }
  void endLine();
  uint8_t charAt(int row, int col) const { return cell(row, col).ch; }
  const Cell& cell(int row, int col) const { return cells_[index(row, col)]; }
  // Whether a row holds the same cells as that row of `other`.
  bool sameRow(const Screen& other, int row) const;
  // Takes that row's cells from `other`.
  void copyRow(const Screen& other, int row);
  // Whether all but the cells is as in `other`: the cursor, the colour, the
  // text cursor.
  bool sameCursor(const Screen& other) const;
  // Takes all but the cells from `other`.
  void copyCursor(const Screen& other);
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }

  // Whether the terminal's own cursor is shown, at the text cursor (only
  // while the user types a line).
  bool textCursorVisible() const { return textCursor_; }
  void showTextCursor(bool on) { textCursor_ = on; }

 private:
  static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }

  std::array<Cell, static_cast<std::size_t>(kRows) * kCols> cells_{};
  int row_ = 1;
  int col_ = 1;
  uint8_t colour_ = 7;
  bool textCursor_ = false;
};

}  // namespace fretix
