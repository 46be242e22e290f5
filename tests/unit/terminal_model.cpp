/*
 * Replays terminal output into a grid of cells, then compares that grid with the screen the
 * program meant to show. Bytes are split into escape sequences, backspace or carriage return, and
 * UTF-8 characters; sequences change the pen, the cursor or the whole grid, and characters are
 * stamped with the current pen. Grid, pen and cursor carry over from one apply() to the next, so a
 * test can replay frame after frame. The first error is kept, and each step hands its false back
 * up to apply(), which stops there.
 */
#include "terminal_model.h"

#include <array>

#include "console/cell_look.h"
#include "text/cp437.h"

namespace fretix::testing {
namespace {

// ANSI colour order (red is bit 0) to PC order (blue is bit 0).
constexpr std::array<int, 8> kPcOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Covers the C0 codes, DEL and the C1 range, which well-formed UTF-8 can also encode. ESC,
// backspace and carriage return are taken out before this check.
bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

TerminalModel::TerminalModel(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {}

// Keeps the first reason only, and returns false so that callers can report and leave in one
// statement.
bool TerminalModel::fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);
  return false;
}

void TerminalModel::moveCursorUnseen(int row, int col) {
  row_ = row;
  col_ = col;
  placeKnown_ = false;
}

void TerminalModel::setPenUnseen(int colour, int background, bool blink) {
  pen_ = ModelCell{U' ', colour, background, blink};
}

// A sequence must lie whole within one call: its parse state is not kept, so one cut at the end of
// the bytes fails. What came before an error has already been applied.
bool TerminalModel::apply(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\x1b') {
      if (!sequence(bytes, i)) return false;
      continue;
    }
    if (bytes[i] == '\b' || bytes[i] == '\r') {
      // A carriage return is a relative move to column 1: from column 40 it is 1 - 40 = -39. Both
      // bytes thus need a known place, and a backspace in column 1 fails.
      if (!relativeMove(0, bytes[i] == '\b' ? -1 : 1 - col_)) return false;
      ++i;
      continue;
    }
    const utf8::Char c = utf8::Decode(bytes.substr(i), utf8::Form::kLoose);
    if (c.length == 0) return fail("malformed UTF-8 at byte " + std::to_string(i + 1));
    i += c.length;
    const char32_t cp = c.cp;
    if (IsControl(cp)) return fail("control character " + std::to_string(cp) + " sent raw");
    if (!print(cp)) return false;
  }
  return true;
}

bool TerminalModel::print(char32_t glyph) {
  if (!placeKnown_) return fail("text at an unknown place");
  ModelCell& cell = cells_[index(row_, col_)];
  // The whole pen is copied first, which brings its blank glyph along, so the glyph has to be set
  // afterwards.
  cell = pen_;
  cell.glyph = glyph;
  lastWasMove_ = false;
  // Autowrap off: the last column takes every further character.
  if (col_ < cols_) {
    ++col_;
  } else {
    // The column stays at the last one, but nothing may be printed or moved relatively until a
    // full address comes.
    placeKnown_ = false;
  }
  return true;
}

bool TerminalModel::move(int row, int col) {
  row_ = row;
  col_ = col;
  placeKnown_ = true;
  // Only the first of a run of moves counts; printing or a sequence that is no cursor move ends
  // the run.
  if (!lastWasMove_) ++cursorMoves_;
  lastWasMove_ = true;
  return true;
}

bool TerminalModel::relativeMove(int rows, int cols) {
  if (!placeKnown_) return fail("relative move from an unknown place");
  const int row = row_ + rows;
  const int col = col_ + cols;
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return fail("relative move past the edge");
  return move(row, col);
}

// Reads one CSI from the ESC at i and leaves i just past its final byte, where apply() goes on.
bool TerminalModel::sequence(std::string_view bytes, std::size_t& i) {
  if (i + 1 >= bytes.size() || bytes[i + 1] != '[') return fail("ESC not starting a CSI");
  i += 2;
  char privateMark = 0;
  if (i < bytes.size() && bytes[i] == '?') privateMark = bytes[i++];
  std::vector<int> params;
  int value = -1;  // -1: parameter left out
  while (i < bytes.size()) {
    const char c = bytes[i++];
    if (c >= '0' && c <= '9') {
      // The first digit replaces the -1, so "25" goes from -1 to 2 to 25.
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    } else if (c == ';') {
      params.push_back(value);
      value = -1;
    } else if (c >= 0x40 && c <= 0x7E) {
      // The final byte closes the last parameter even if it was left out, so the list is never
      // empty: a bare "H" gives {-1}, and "5;H" gives {5, -1}.
      params.push_back(value);
      return control(privateMark, params, c);
    } else {
      return fail(std::string("bad byte in CSI: ") + std::to_string(static_cast<unsigned char>(c)));
    }
  }
  return fail("unfinished CSI");
}

bool TerminalModel::control(char privateMark, const std::vector<int>& params, char final) {
  const auto param = [&](std::size_t k, int fallback) {
    return k < params.size() && params[k] >= 0 ? params[k] : fallback;
  };
  const bool moves = privateMark == 0 && final >= 'A' && final <= 'H';
  if (!moves) lastWasMove_ = false;
  if (privateMark == '?') {
    if (params.size() != 1 || params[0] != 25 || (final != 'h' && final != 'l')) {
      return fail("unexpected private mode");
    }
    cursorVisible_ = final == 'h';
    return true;
  }
  switch (final) {
    case 'H':
      if (params.size() > 2) return fail("CUP with more than two parameters");
      return move(std::min(param(0, 1), rows_), std::min(param(1, 1), cols_));
    case 'A':
    case 'B':
    case 'C':
    case 'D': {
      // A count left out arrives as -1 and becomes 1 below; an explicit 0 is refused.
      if (params.size() != 1 || params[0] == 0) return fail("a relative move needs one count");
      const int n = param(0, 1);
      if (final == 'A' || final == 'B') return relativeMove(final == 'A' ? -n : n, 0);
      return relativeMove(0, final == 'D' ? -n : n);
    }
    case 'J':
      if (param(0, 0) != 2) return fail("only a whole-screen clear is expected");
      // Only the cells change: the cursor stays where it was, and its place stays as known or
      // unknown as before.
      for (ModelCell& cell : cells_)
        cell = ModelCell{U' ', pen_.colour, backgroundErase_ ? pen_.background : -1, false};
      ++clears_;
      return true;
    case 'm':
      ++penChanges_;
      return pen(params);
    default:
      return fail(std::string("unexpected CSI final ") + final);
  }
}

bool TerminalModel::pen(const std::vector<int>& params) {
  for (const int p0 : params) {
    // A parameter left out means 0, so a bare "m" resets the pen.
    const int p = p0 < 0 ? 0 : p0;
    if (p == 0) {
      pen_ = ModelCell{U' ', -1, -1, false};
    } else if (p == 5 || p == 25) {
      pen_.blink = p == 5;
    } else if (p >= 30 && p <= 37) {
      // For example, 31 is ANSI red, index 1, which becomes PC colour 4; the bright 91 becomes 4 +
      // 8 = 12.
      pen_.colour = kPcOfAnsi[p - 30];
    } else if (p >= 90 && p <= 97) {
      pen_.colour = kPcOfAnsi[p - 90] + 8;
    } else if (p >= 40 && p <= 47) {
      pen_.background = kPcOfAnsi[p - 40];
    } else {
      return fail("unexpected SGR " + std::to_string(p));
    }
  }
  return true;
}

::testing::AssertionResult ShowsScreen(const TerminalModel& model, const Screen& screen,
                                       bool blinkShown) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      // Blinking cells as the program shows them at the moment, never by
      // the terminal's own blink.
      const Cell want = Appearance(screen.cell(row, col), blinkShown);
      const ModelCell& got = model.at(row, col);
      const char32_t glyph = cp437::kGlyphs[want.ch];
      const bool visible = glyph != U' ';
      // Background must be exactly 0, so the terminal's default (-1) fails too. A blank shows no
      // foreground, so its colour is not compared.
      if (got.glyph != glyph || got.blink || got.background != 0 ||
          (visible && got.colour != (want.attr & 15))) {
        return ::testing::AssertionFailure()
               << "cell " << row << "," << col << ": wants glyph U+" << std::hex
               << static_cast<int>(glyph) << " attr " << std::dec << int{want.attr} << ", shows U+"
               << std::hex << static_cast<int>(got.glyph) << std::dec << " colour " << got.colour
               << " background " << got.background << (got.blink ? " blinking" : "");
      }
    }
  }
  if (model.cursorVisible() != screen.textCursorVisible()) {
    return ::testing::AssertionFailure() << "cursor visible: " << model.cursorVisible();
  }
  // Where a hidden cursor stands does not matter to a user, so its place is compared only when it
  // shows.
  if (screen.textCursorVisible() &&
      (model.cursorRow() != screen.cursorRow() || model.cursorCol() != screen.cursorCol())) {
    return ::testing::AssertionFailure()
           << "cursor at " << model.cursorRow() << "," << model.cursorCol();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace fretix::testing
