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

bool Blinks(const Cell& cell) {
  return (cell.attr & kBlink) != 0;
}
int ColourOf(const Cell& cell) {
  return cell.attr & 15;
}
char32_t GlyphOf(const Cell& cell) {
  return cp437::kGlyphs[cell.ch];
}

// A blank shows only the black background, so its colour does not matter;
// its blink is kept, as a blinking blank is what the program asked for.
bool LooksSame(const Cell& a, const Cell& b) {
  if (GlyphOf(a) != GlyphOf(b)) return false;
  if (GlyphOf(a) == U' ') return Blinks(a) == Blinks(b);
  return a.attr == b.attr;
}

void AppendNumber(int n, std::string& out) {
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

}  // namespace

void Renderer::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  invalidate();
}

void Renderer::invalidate() {
  sent_.reset();
  messageUp_ = false;
  cursorRow_ = 0;
  cursorCol_ = 0;
  colour_ = -1;
  blink_ = false;
}

std::string Renderer::render(const Screen& screen) {
  if (!fits()) return sizeMessage();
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
    cursorCol_ = 0;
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
  cursorRow_ = 0;
  cursorCol_ = 0;
}

void Renderer::drawChanges(const Screen& screen, const Screen& before, std::string& out) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      if (!LooksSame(cell, before.cell(row, col))) drawCell(row, col, cell, out);
    }
  }
}

void Renderer::drawCell(int row, int col, const Cell& cell, std::string& out) {
  moveTo(row, col, out);
  setPen(cell, out);
  // Every byte goes out as its glyph, never raw: a control byte in a cell
  // shows as the PC's picture for it and can't drive the terminal.
  cp437::EncodeUtf8(GlyphOf(cell), out);
  // Autowrap is off, so after the last column the cursor stays put; take it
  // as unknown rather than guess what the terminal does with it.
  cursorCol_ = col < Screen::kCols ? col + 1 : 0;
}

void Renderer::moveTo(int row, int col, std::string& out) {
  if (row == cursorRow_ && col == cursorCol_) return;
  // Parameters left out count as 1: the shortest form of each move.
  out += "\x1b[";
  if (row != 1 || col != 1) AppendNumber(row, out);
  if (col != 1) {
    out += ';';
    AppendNumber(col, out);
  }
  out += 'H';
  cursorRow_ = row;
  cursorCol_ = col;
}

void Renderer::setPen(const Cell& cell, std::string& out) {
  std::string codes;
  if (GlyphOf(cell) != U' ' && ColourOf(cell) != colour_) {
    AppendNumber(kForeground[ColourOf(cell)], codes);
    colour_ = ColourOf(cell);
  }
  if (Blinks(cell) != blink_) {
    if (!codes.empty()) codes += ';';
    codes += Blinks(cell) ? "5" : "25";
    blink_ = Blinks(cell);
  }
  if (codes.empty()) return;
  out += "\x1b[";
  out += codes;
  out += 'm';
}

void Renderer::placeTextCursor(const Screen& screen, bool stateKnown, std::string& out) {
  const bool show = screen.textCursorVisible();
  if (show) moveTo(screen.cursorRow(), screen.cursorCol(), out);
  if (stateKnown && show == cursorShown_) return;
  out += show ? "\x1b[?25h" : "\x1b[?25l";
  cursorShown_ = show;
}

}  // namespace fretix
