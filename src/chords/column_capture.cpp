/*
 * Marks a window of tab cells by rewriting their digits on the screen in a blinking colour, asks
 * for confirmation, then reads the same window from the document. The flash works on screen
 * characters and the reading on document cells, so FlashDigits and TextsAt must agree on the
 * columns a width covers. A cancelled capture travels up as an empty optional.
 */
#include "chords/column_capture.h"

#include <string_view>

#include "core/key_traps.h"
#include "core/screen_layout.h"
#include "core/staves.h"

namespace fretix {
namespace {

constexpr int kFlashColour = 14 + kBlink;
constexpr int kAfterFlashColour = 14;
constexpr std::string_view kQuestion = " Is the correct area flashing? (Y/n)";

// A cell whose text lies between "0" and "9" as texts compare: for the
// cells the editor writes, one holding a digit.
bool IsDigitCell(const TabCell& text) {
  return !text.empty() && text >= "0" && text <= "9";
}

bool IsDigit(uint8_t ch) {
  return ch >= '0' && ch <= '9';
}

// At x = 10, width 1 covers column 10, width 2 covers 10 to 11 and width 3 covers 9 to 11.
void FlashDigits(Program& p, int firstRow, int x, int width) {
  const int left = width == 3 ? x - 1 : x;
  const int right = width >= 2 ? x + 1 : x;
  for (int s = 0; s < kStrings; ++s) {
    for (int col = left; col <= right; ++col) {
      const uint8_t ch = p.screen().charAt(firstRow + s, col);
      if (!IsDigit(ch)) continue;
      p.writeAt(firstRow + s, col, kFlashColour,
                std::string_view(reinterpret_cast<const char*>(&ch), 1));
      // Back to a steady colour, or the question, written next without a colour, would blink too.
      p.screen().setColour(kAfterFlashColour);
    }
  }
}

StringTexts TextsAt(const ProgramState& state, int width) {
  const int staff = CursorStaff(state);
  const int c = state.EditorCursor.col - kFirstCellColumn;
  StringTexts texts;
  for (int s = 0; s < kStrings; ++s) {
    const TabDocument& doc = state.Document;
    std::string text = doc[CellIndex(staff, s, c)];
    // With "1", "2" and "0" in cells c - 1, c and c + 1, width 1 gives "2", width 2 "20" and width
    // 3 "120". The bounds on c keep the window inside the staff's columns.
    if (width >= 2 && c + 1 < kColumns && IsDigitCell(doc[CellIndex(staff, s, c + 1)])) {
      text += doc[CellIndex(staff, s, c + 1)];
    }
    if (width == 3 && c >= 1 && IsDigitCell(doc[CellIndex(staff, s, c - 1)])) {
      text.insert(0, doc[CellIndex(staff, s, c - 1)]);
    }
    texts[s] = std::move(text);
  }
  return texts;
}

}  // namespace

FullScreen OpenCaptureScreen(Program& p) {
  using namespace trap;
  return FullScreen(
      p, {kUp, kLeft, kRight, kDown, kPageDown, kPageUp, kHome, kEnd, kDelete, kF1, kF2, kF5});
}

std::optional<StringTexts> ChordColumnCapture(Program& p, FullScreen& screen, int width) {
  const ScreenPlace cursor = p.state.EditorCursor;
  FlashDigits(p, StaffFirstRow(cursor.row), cursor.col, width);
  p.writeAt(kMessageRow, 1, kQuestion);
  const std::string key = screen.waitForKey();
  if (screen.escaped()) return std::nullopt;
  p.writeAt(kMessageRow, 1, std::string(kQuestion.size(), ' '));
  // The comparison is exact, so a key text of "N" confirms.
  if (key == "n") {
    SetEscapeFlag(p.state);
    return std::nullopt;
  }
  return TextsAt(p.state, width);
}

std::optional<ColumnCells> CaptureChordFingering(Program& p) {
  FullScreen screen = OpenCaptureScreen(p);
  const std::optional<StringTexts> texts = ChordColumnCapture(p, screen, 1);
  // Closed before the result is looked at, so that a cancelled capture brings the editor back too.
  screen.close();
  if (!texts) return std::nullopt;
  ColumnCells cells;
  // Turns the order round: the low E string, row 5, goes to place 0.
  for (int k = 0; k < kStrings; ++k) cells[k] = (*texts)[kStrings - 1 - k];
  return cells;
}

}  // namespace fretix
