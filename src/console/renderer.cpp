#include "console/renderer.h"

#include <array>

#include "console/cp437.h"

namespace fretix {
namespace {

// The SGR foreground code of each PC colour. The PC numbers its colours with
// blue as bit 0 and red as bit 2, ANSI the other way round; 8 to 15 are the
// bright forms, which terminals give as 90 to 97 (not as bold).
constexpr std::array<int, 16> kForeground = {30, 34, 32, 36, 31, 35, 33, 37,
                                             90, 94, 92, 96, 91, 95, 93, 97};

// Reset, light grey on black: the pen every full repaint starts with, so that
// the clear that follows leaves a black screen whatever the terminal's own
// colours are.
constexpr std::string_view kStartPen = "\x1b[0;37;40m";
constexpr int kStartColour = 7;

bool blinks(const Cell& cell) {
  return (cell.attr & kBlink) != 0;
}
int colourOf(const Cell& cell) {
  return cell.attr & 15;
}
char32_t glyphOf(const Cell& cell) {
  return cp437::kGlyphs[cell.ch];
}

// A blank shows only the black background, so its colour does not matter;
// its blink is kept, as a blinking blank is what the program asked for.
bool looksSame(const Cell& a, const Cell& b) {
  if (glyphOf(a) != glyphOf(b)) return false;
  if (glyphOf(a) == U' ') return blinks(a) == blinks(b);
  return a.attr == b.attr;
}

void appendNumber(int n, std::string& out) {
  out += std::to_string(n);
}

// The longest wording that fits the width, so that the size the user has to
// change stays in view; the shortest is cut where even it is too wide.
std::string SizeMessageText(int rows, int cols) {
  const std::string size = std::to_string(cols) + " x " + std::to_string(rows);
  const std::string full = "Fretix needs a terminal of at least 80 x 25; this one is " + size + ".";
  if (full.size() <= static_cast<std::size_t>(cols)) return full;
  const std::string brief = "Fretix needs 80 x 25, not " + size + ".";
  return brief.substr(0, static_cast<std::size_t>(cols));
}

// CSI n and a final byte, the parameter left out where it is 1.
void AppendControl(int n, char final, std::string& out) {
  out += "\x1b[";
  if (n != 1) appendNumber(n, out);
  out += final;
}

// CUP, its parameters left out where they are 1.
std::string FullAddress(int row, int col) {
  std::string out = "\x1b[";
  if (row != 1 || col != 1) appendNumber(row, out);
  if (col != 1) {
    out += ';';
    appendNumber(col, out);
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

void Renderer::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  invalidate();
}

void Renderer::invalidate() {
  sent_.reset();
  messageUp_ = false;
  cursorKnown_ = false;
  colour_ = -1;
  blink_ = false;
}

std::string Renderer::render(const Screen& screen) {
  if (!fits()) return sizeMessage();
  if (sent_ && screen == *sent_) return {};
  // While the terminal's own cursor shows, the user works at it and the
  // terminal may have moved it (an input method draws its preedit there), so
  // a frame then starts from an unknown place.
  if (cursorShown_) cursorKnown_ = false;
  std::string out;
  const bool repaint = !sent_;
  if (repaint) {
    clearTerminal(out);
    drawChanges(screen, Screen{}, out);
  } else {
    drawChanges(screen, *sent_, out);
  }
  placeTextCursor(screen, !repaint, out);
  sent_ = screen;
  return out;
}

std::string Renderer::sizeMessage() {
  if (messageUp_) return {};
  std::string out;
  clearTerminal(out);
  if (rows_ >= 1 && cols_ >= 1) {
    moveTo(1, 1, out);
    out += SizeMessageText(rows_, cols_);
    cursorKnown_ = false;
  }
  out += "\x1b[?25l";
  cursorShown_ = false;
  messageUp_ = true;
  sent_.reset();
  return out;
}

void Renderer::clearTerminal(std::string& out) {
  out += kStartPen;
  out += "\x1b[2J";
  colour_ = kStartColour;
  blink_ = false;
  cursorKnown_ = false;
}

void Renderer::drawChanges(const Screen& screen, const Screen& before, std::string& out) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      if (!looksSame(cell, before.cell(row, col))) drawCell(row, col, cell, out);
    }
  }
}

void Renderer::drawCell(int row, int col, const Cell& cell, std::string& out) {
  moveTo(row, col, out);
  setPen(cell, out);
  // Every byte goes out as its glyph, never raw: a control byte in a cell
  // shows as the PC's picture for it and can't drive the terminal.
  cp437::encodeUtf8(glyphOf(cell), out);
  // Autowrap is off, so after the last column the cursor stays put, or waits
  // to wrap on a terminal that ignores the mode; take it as unknown rather
  // than guess which.
  if (col < Screen::kCols) {
    cursorCol_ = col + 1;
  } else {
    cursorKnown_ = false;
  }
}

void Renderer::moveTo(int row, int col, std::string& out) {
  if (cursorKnown_ && row == cursorRow_ && col == cursorCol_) return;
  if (!cursorKnown_) {
    address(row, col, out);
    return;
  }
  out += ShortestMove(cursorRow_, cursorCol_, row, col);
  cursorRow_ = row;
  cursorCol_ = col;
}

void Renderer::address(int row, int col, std::string& out) {
  out += FullAddress(row, col);
  cursorKnown_ = true;
  cursorRow_ = row;
  cursorCol_ = col;
}

void Renderer::setPen(const Cell& cell, std::string& out) {
  std::string codes;
  if (glyphOf(cell) != U' ' && colourOf(cell) != colour_) {
    appendNumber(kForeground[colourOf(cell)], codes);
    colour_ = colourOf(cell);
  }
  if (blinks(cell) != blink_) {
    if (!codes.empty()) codes += ';';
    codes += blinks(cell) ? "5" : "25";
    blink_ = blinks(cell);
  }
  if (codes.empty()) return;
  out += "\x1b[";
  out += codes;
  out += 'm';
}

void Renderer::placeTextCursor(const Screen& screen, bool stateKnown, std::string& out) {
  const bool show = screen.textCursorVisible();
  // The one place the user watches: reached by a full address.
  const bool there =
      cursorKnown_ && cursorRow_ == screen.cursorRow() && cursorCol_ == screen.cursorCol();
  if (show && !there) address(screen.cursorRow(), screen.cursorCol(), out);
  if (stateKnown && show == cursorShown_) return;
  out += show ? "\x1b[?25h" : "\x1b[?25l";
  cursorShown_ = show;
}

}  // namespace fretix
