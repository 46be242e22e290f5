/*
 * Each look at the program tests the cursor and the view first, then compares the characters on
 * screen with the document's cells. Staves that lately held a text of more than one character are
 * left out, since remains of it may still show. The marks for this are renewed at every look that
 * passes the first two tests, and the look counter orders them against the redraws.
 */
#include "session_checks.h"

#include <algorithm>
#include <cstddef>

#include "core/screen_layout.h"
#include "core/staves.h"
#include "piece/tab_document.h"

namespace fretix::soak {
namespace {

constexpr uint8_t kCursorBlock = 219;
// Staves count from 0 and two are compared at a time, so the upper one is at most the last but
// one.
constexpr int kLastViewTop = kStaves - 2;

bool OnAStringLine(int row) {
  return (row >= kUpperStaffRow && row < kUpperStaffRow + kStrings) ||
         (row >= kLowerStaffRow && row < kLowerStaffRow + kStrings);
}

std::string Place(int row, int col) {
  return "row " + std::to_string(row) + ", column " + std::to_string(col);
}

struct Line {
  int row;
  int staff;
  int stringRow;
};

std::array<Line, 2 * kStrings> VisibleLines(const ProgramState& s) {
  std::array<Line, 2 * kStrings> lines{};
  for (int k = 0; k < kStrings; ++k) {
    lines[k] = {kUpperStaffRow + k, s.ViewTop, k};
    lines[kStrings + k] = {kLowerStaffRow + k, s.ViewBottom(), k};
  }
  return lines;
}

const TabCell& CellOf(const ProgramState& s, const Line& line, int column) {
  return s.Document[CellIndex(line.staff, line.stringRow, column)];
}

std::string LineMismatch(const Program& p, const Line& line) {
  const Screen& screen = p.console.screen();
  for (int column = 0; column < kColumns; ++column) {
    const TabCell& text = CellOf(p.state, line, column);
    const int col = kFirstCellColumn + column;
    const uint8_t shown = screen.charAt(line.row, col);
    // The cursor block may cover the cell it stands on; any other character there must still match
    // the cell.
    if (ScreenPlace{line.row, col} == p.state.EditorCursor && shown == kCursorBlock) continue;
    const auto wanted = static_cast<uint8_t>(text.empty() ? '-' : text[0]);
    if (shown != wanted) {
      return "the screen shows '" + std::string(1, static_cast<char>(shown)) + "' at " +
             Place(line.row, col) + ", staff " + std::to_string(line.staff + 1) + " holds '" +
             std::string(1, static_cast<char>(wanted)) + "' there";
    }
  }
  return {};
}

}  // namespace

std::string SessionChecks::brokenRule(const Program& p) {
  const ProgramState& s = p.state;
  const auto [row, col] = s.EditorCursor;
  if (!OnAStringLine(row) || col < kFirstCellColumn || col > kLastCellColumn) {
    return "the cursor is off the staves, at " + Place(row, col);
  }
  if (s.ViewTop < 0 || s.ViewTop > kLastViewTop) {
    return "the view starts at staff " + std::to_string(s.ViewTop + 1);
  }
  // Marked before the early return, so that long texts held while the staves are not compared are
  // noted too.
  markRunOns(p);
  if (!p.stavesShown() || p.editorScreenLost) return {};
  return staffMismatch(p);
}

void SessionChecks::markRunOns(const Program& p) {
  ++looks_;
  if (p.screenDraws != drawsSeen_) {
    drawsSeen_ = p.screenDraws;
    // The redraw came at some point since the previous look. For a staff marked at look 7, a
    // redraw first seen at look 8 is not enough, as the long text may have been drawn again after
    // it; one seen at look 9 came after look 8 had found the staff without such a text.
    redrawSeen_ = looks_;
  }
  // Freestyle entry stores whole key codes, two characters for a key
  // without one; its staff is marked while it runs, as a key may be stored
  // and replaced between two looks.
  const Screen& screen = p.console.screen();
  if (screen.charAt(kMessageRow, 1) == 'T' && screen.charAt(kMessageRow, 2) == 'y') {
    runOnSeen_[CursorStaff(p.state)] = looks_;
  }
  for (int i = 0; i < kCells; ++i) {
    if (p.state.Document[i].size() > 1) runOnSeen_[i / kCellsPerStaff] = looks_;
  }
}

std::string SessionChecks::staffMismatch(const Program& p) const {
  for (const Line& line : VisibleLines(p.state)) {
    if (!settled(line.staff)) continue;
    if (std::string wrong = LineMismatch(p, line); !wrong.empty()) return wrong;
  }
  return {};
}

}  // namespace fretix::soak
