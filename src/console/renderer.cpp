#include "console/renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/cell_look.h"

namespace fretix {
namespace {

// Reset, light grey on black: the pen every full repaint starts with, so that
// the clear that follows leaves a black screen whatever the terminal's own
// colours are.
constexpr std::string_view kStartPen = "\x1b[0;37;40m";
constexpr int kStartColour = 7;

// Frames of up to this many changed cells are drawn in the cheapest order
// (a typed note, a cursor step, the blink: one or two cells); larger ones
// row by row, where runs of cells follow each other anyway.
constexpr std::size_t kOrderedCells = 5;

// Unchanged cells between two changed ones on a row that are cheaper to
// write again than to move over: a cursor move costs three bytes or more.
constexpr int kLongestFilledGap = 3;

// The longest wording that fits the width, so that the size the user has to
// change stays in view; the shortest is cut where even it is too wide.
std::string SizeMessageText(int rows, int cols) {
  const std::string size = std::to_string(cols) + " x " + std::to_string(rows);
  std::string full = "Fretix needs a terminal of at least 80 x 25; this one is " + size + ".";
  if (full.size() <= static_cast<std::size_t>(cols)) return full;
  const std::string brief = "Fretix needs 80 x 25, not " + size + ".";
  return brief.substr(0, static_cast<std::size_t>(cols));
}

// The second row says how to leave, or asks the main screen's quit
// question; a terminal of one row shows the question in place of the size.
std::vector<std::string> SizeScreenRows(int rows, int cols, bool askingQuit) {
  const std::string second = askingQuit ? "Lose all changes? (y/n)" : "q = Quit";
  std::vector<std::string> shown;
  if (rows >= 2 || !askingQuit) shown.push_back(SizeMessageText(rows, cols));
  if (rows >= 2 || askingQuit) shown.push_back(second.substr(0, static_cast<std::size_t>(cols)));
  return shown;
}

}  // namespace

void Renderer::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  if (fits()) askingQuit_ = false;
  invalidate();
}

void Renderer::askQuit(bool asking) {
  askingQuit_ = asking;
  messageUp_ = false;
}

void Renderer::invalidate() {
  sent_ = false;
  messageUp_ = false;
  terminal_.forget();
}

void Renderer::keep(const Screen& screen) {
  given_ = screen;
  hasGiven_ = true;
  sent_ = false;
}

bool Renderer::blinking() const {
  return sent_ &&
         std::any_of(blinkingInRow_.begin(), blinkingInRow_.end(), [](int n) { return n > 0; });
}

std::string Renderer::render(const Screen& screen) {
  if (!fits()) {
    keep(screen);
    return sizeMessage();
  }
  const bool repaint = !sent_;
  if (repaint) {
    takeEveryCell();
    given_ = screen;
    hasGiven_ = true;
    for (int row = 1; row <= Screen::kRows; ++row) countBlinking(row);
  } else {
    if (!findChanges(screen) && screen.sameCursor(given_)) return {};
    given_.copyCursor(screen);
  }
  // While the terminal's own cursor shows, the user works at it and the
  // terminal may have moved it (an input method draws its preedit there), so
  // a frame then starts from an unknown place.
  if (cursorShown_) terminal_.forgetPlace();
  std::string out;
  if (repaint) clearTerminal(out);
  drawChanges(screen, out);
  placeTextCursor(screen, !repaint, out);
  sent_ = true;
  sentBlinkShown_ = blinkShown_;
  return out;
}

std::string Renderer::sizeMessage() {
  if (messageUp_) return {};
  std::string out;
  clearTerminal(out);
  if (rows_ >= 1 && cols_ >= 1) {
    // Every cell of the terminal is written, as after any clear: one of its
    // sides is under the screen's, so that is a few rows or columns.
    const std::vector<std::string> shown = SizeScreenRows(rows_, cols_, askingQuit_);
    const auto width = static_cast<std::size_t>(cols_);
    for (int row = 1; row <= rows_; ++row) {
      terminal_.address(row, 1, out);
      const std::size_t at = static_cast<std::size_t>(row - 1);
      const std::string_view text = at < shown.size() ? shown[at] : std::string_view();
      out += text;
      out.append(width - text.size(), ' ');
      terminal_.forgetPlace();
    }
  }
  out += "\x1b[?25l";
  cursorShown_ = false;
  messageUp_ = true;
  sent_ = false;
  return out;
}

void Renderer::clearTerminal(std::string& out) {
  out += kStartPen;
  out += "\x1b[2J";
  terminal_.cleared(kStartColour);
}

// The cells that look other than the terminal shows them, and whether
// anything differs at all; a row that differs is taken into what the
// terminal shows as it is compared, as it will be drawn. When blinking
// cells turn, the rows that hold them are looked at too.
bool Renderer::findChanges(const Screen& screen) {
  changed_.clear();
  const bool turned = blinkShown_ != sentBlinkShown_;
  bool differs = false;
  for (int row = 1; row <= Screen::kRows; ++row) {
    // Most rows of a frame are as they were; a row compared whole costs little.
    const bool same = screen.sameRow(given_, row);
    if (same && !(turned && blinkingInRow_[row] > 0)) continue;
    differs = true;
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell before = Appearance(given_.cell(row, col), sentBlinkShown_);
      if (!LooksSame(shownCell(screen, row, col), before)) changed_.push_back({row, col});
    }
    if (!same) {
      given_.copyRow(screen, row);
      countBlinking(row);
    }
  }
  return differs;
}

void Renderer::countBlinking(int row) {
  int n = 0;
  for (int col = 1; col <= Screen::kCols; ++col) n += Blinks(given_.cell(row, col)) ? 1 : 0;
  blinkingInRow_[row] = n;
}

// After a clear every cell is drawn, blanks too: a terminal without
// background-colour erase (GNU screen's default) leaves a clear in its own
// background, not in the black the pen set.
void Renderer::takeEveryCell() {
  changed_.clear();
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) changed_.push_back({row, col});
  }
}

void Renderer::drawChanges(const Screen& screen, std::string& out) {
  if (changed_.size() <= kOrderedCells) {
    orderCheapest(screen);
  } else {
    fillShortGaps(screen);
  }
  for (const Place& p : changed_)
    terminal_.draw(p.row, p.col, shownCell(screen, p.row, p.col), out);
}

// Tries every order of the few changed cells and keeps the one that sends
// the fewest bytes, the screen's order where they tie. A note typed under
// the cursor block is the case it serves: drawing the block first, in the
// pen already set, saves a colour change.
void Renderer::orderCheapest(const Screen& screen) {
  const std::size_t n = changed_.size();
  std::array<std::size_t, kOrderedCells> order{};
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::array<std::size_t, kOrderedCells> best = order;
  std::size_t fewest = SIZE_MAX;
  std::string trialBytes;
  do {
    TerminalCursor trial = terminal_;
    trialBytes.clear();
    for (std::size_t k = 0; k < n; ++k) {
      const Place& p = changed_[order[k]];
      trial.draw(p.row, p.col, shownCell(screen, p.row, p.col), trialBytes);
    }
    if (screen.textCursorVisible() && !trial.at(screen.cursorRow(), screen.cursorCol())) {
      trial.address(screen.cursorRow(), screen.cursorCol(), trialBytes);
    }
    if (trialBytes.size() < fewest) {
      fewest = trialBytes.size();
      best = order;
    }
  } while (std::next_permutation(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n)));
  const std::array<Place, kOrderedCells> was = [&] {
    std::array<Place, kOrderedCells> a{};
    std::copy(changed_.begin(), changed_.end(), a.begin());
    return a;
  }();
  for (std::size_t k = 0; k < n; ++k) changed_[k] = was[best[k]];
}

// Writes a short run of unchanged cells again where that sends fewer bytes
// than moving over it: blanks in the pen already set, as a prompt's words
// or a page's digits have them between them. Either way the cursor then
// stands after the next changed cell with its pen set, so choosing gap by
// gap is as good as choosing for the whole frame.
void Renderer::fillShortGaps(const Screen& screen) {
  filled_.clear();
  TerminalCursor sim = terminal_;
  std::string bytes;
  for (const Place& p : changed_) {
    const int gapStart =
        filled_.empty() || filled_.back().row != p.row ? p.col : filled_.back().col + 1;
    if (p.col > gapStart && p.col - gapStart <= kLongestFilledGap) {
      TerminalCursor over = sim;
      std::string overBytes;
      for (int col = gapStart; col <= p.col; ++col)
        over.draw(p.row, col, shownCell(screen, p.row, col), overBytes);
      TerminalCursor jump = sim;
      std::string jumpBytes;
      jump.draw(p.row, p.col, shownCell(screen, p.row, p.col), jumpBytes);
      if (overBytes.size() < jumpBytes.size()) {
        for (int col = gapStart; col < p.col; ++col) filled_.push_back({p.row, col});
        filled_.push_back(p);
        sim = over;
        continue;
      }
    }
    sim.draw(p.row, p.col, shownCell(screen, p.row, p.col), bytes);
    filled_.push_back(p);
  }
  changed_.swap(filled_);
}

void Renderer::placeTextCursor(const Screen& screen, bool stateKnown, std::string& out) {
  const bool show = screen.textCursorVisible();
  // The one place the user watches is set by a full address, whatever the
  // cells drawn before it did to the terminal's idea of the place.
  if (show && !terminal_.at(screen.cursorRow(), screen.cursorCol())) {
    terminal_.address(screen.cursorRow(), screen.cursorCol(), out);
  }
  if (stateKnown && show == cursorShown_) return;
  out += show ? "\x1b[?25h" : "\x1b[?25l";
  cursorShown_ = show;
}

}  // namespace fretix
