#include "console/terminal_cursor.h"

#include <array>

#include "console/cell_look.h"

namespace fretix {
namespace {

// The SGR foreground code of each PC colour. The PC numbers its colours with
// blue as bit 0 and red as bit 2, ANSI the other way round; 8 to 15 are the
// bright forms, which terminals give as 90 to 97 (not as bold).
constexpr std::array<int, 16> kForeground = {30, 34, 32, 36, 31, 35, 33, 37,
                                             90, 94, 92, 96, 91, 95, 93, 97};

void AppendNumber(int n, std::string& out) {
  out += std::to_string(n);
}

// CSI n and a final byte, the parameter left out where it is 1.
void AppendControl(int n, char final, std::string& out) {
  out += "\x1b[";
  if (n != 1) AppendNumber(n, out);
  out += final;
}

// CUP, its parameters left out where they are 1.
std::string FullAddress(int row, int col) {
  std::string out = "\x1b[";
  if (row != 1 || col != 1) AppendNumber(row, out);
  if (col != 1) {
    out += ';';
    AppendNumber(col, out);
  }
  out += 'H';
  return out;
}

// Along a row: backspaces for up to three cells to the left, where they are
// shorter than CUB; otherwise CUF or CUB.
void AppendAcross(int from, int to, std::string& out) {
  if (to == from) return;
  if (to < from && from - to <= 3) {
    out.append(static_cast<std::size_t>(from - to), '\b');
    return;
  }
  AppendControl(to > from ? to - from : from - to, to > from ? 'C' : 'D', out);
}

// The shortest of a full address, a relative move, and a carriage return
// with a move right; a full address where they tie, as it depends on
// nothing. The carriage return serves only the cursor's own row: with a move
// up or down it would save a byte at most.
std::string ShortestMove(int fromRow, int fromCol, int row, int col) {
  std::string best = FullAddress(row, col);
  std::string relative;
  if (row != fromRow) {
    AppendControl(row > fromRow ? row - fromRow : fromRow - row, row > fromRow ? 'B' : 'A',
                  relative);
  }
  AppendAcross(fromCol, col, relative);
  if (relative.size() < best.size()) best = std::move(relative);
  if (row == fromRow) {
    std::string home = "\r";
    AppendAcross(1, col, home);
    if (home.size() < best.size()) best = std::move(home);
  }
  return best;
}

}  // namespace

void TerminalCursor::cleared(int colour) {
  colour_ = colour;
  placeKnown_ = false;
}

void TerminalCursor::forget() {
  placeKnown_ = false;
  colour_ = -1;
}

void TerminalCursor::draw(int row, int col, const Cell& cell, std::string& out) {
  moveTo(row, col, out);
  setPen(cell, out);
  // Every byte goes out as its glyph, never raw: a control byte in a cell
  // shows as the PC's picture for it and can't drive the terminal.
  cp437::EncodeUtf8(GlyphOf(cell), out);
  // Autowrap is off, so after the last column the cursor stays put, or waits
  // to wrap on a terminal that ignores the mode; take it as unknown rather
  // than guess which.
  if (col < Screen::kCols) {
    col_ = col + 1;
  } else {
    placeKnown_ = false;
  }
}

void TerminalCursor::moveTo(int row, int col, std::string& out) {
  if (at(row, col)) return;
  if (!placeKnown_) {
    address(row, col, out);
    return;
  }
  out += ShortestMove(row_, col_, row, col);
  row_ = row;
  col_ = col;
}

void TerminalCursor::address(int row, int col, std::string& out) {
  out += FullAddress(row, col);
  placeKnown_ = true;
  row_ = row;
  col_ = col;
}

// Only the foreground changes: the background stays the black the clear set,
// and the program blinks cells itself (Appearance), so no cell comes here
// blinking.
void TerminalCursor::setPen(const Cell& cell, std::string& out) {
  if (GlyphOf(cell) == U' ' || ColourOf(cell) == colour_) return;
  out += "\x1b[";
  AppendNumber(kForeground[ColourOf(cell)], out);
  out += 'm';
  colour_ = ColourOf(cell);
}

}  // namespace fretix
