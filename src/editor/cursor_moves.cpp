#include "editor/navigation.h"

namespace fretix {
namespace {

constexpr int kPickAddEntry = 110;
constexpr int kPickLeftFromAdd = 1100;
constexpr int kPickUpFromAdd = 1109;

// While the Chord Maker is up the cursor keys move its selection; the
// Chord Maker makes sense of what they leave there.
int PickAfterUp(int pick) {
  pick -= 1;
  if (pick < 1) pick = kPickAddEntry;
  if (pick == kPickAddEntry - 1) pick = kPickUpFromAdd;
  return pick;
}

int PickAfterLeft(int pick) {
  pick -= 10;
  if (pick == 100) pick = kPickLeftFromAdd;
  if (pick < 1) pick = kPickAddEntry;
  return pick;
}

}  // namespace

void CursorUp(Program& p) {
  ProgramState& s = p.state;
  if (s.ChordPickIndex != 0) {
    s.ChordPickIndex = PickAfterUp(s.ChordPickIndex);
    return;
  }
  int& row = s.EditorCursor.row;
  row -= 1;
  if (row == 0) {
    if (s.ViewTop == 0) {
      row = 1;
    } else {
      row = 14;
      ShowPreviousStaff(p);
    }
  }
  if (row == 8) row = 6;
}

void CursorDown(Program& p) {
  ProgramState& s = p.state;
  if (s.ChordPickIndex != 0) {
    s.ChordPickIndex += 1;
    return;
  }
  int& row = s.EditorCursor.row;
  row += 1;
  if (row == 15) {
    row = 1;
    ShowNextStaff(p);
  }
  if (row == 7) row = 9;
}

void CursorLeft(Program& p) {
  ProgramState& s = p.state;
  if (s.ChordPickIndex != 0) {
    s.ChordPickIndex = PickAfterLeft(s.ChordPickIndex);
    return;
  }
  auto& [row, col] = s.EditorCursor;
  col -= 1;
  if (col != 4) return;
  col = 72;
  if (row >= 9) {
    row -= 8;
    return;
  }
  const int before = s.ViewTop;
  ShowPreviousStaff(p);
  if (s.ViewTop != before) row += 8;
}

void CursorRight(Program& p) {
  ProgramState& s = p.state;
  if (s.ChordPickIndex != 0) {
    s.ChordPickIndex += 10;
    return;
  }
  auto& [row, col] = s.EditorCursor;
  col += 1;
  if (col != 73) return;
  col = 5;
  if (row <= 6) {
    row += 8;
    return;
  }
  const int before = s.ViewTop;
  ShowNextStaff(p);
  if (s.ViewTop != before) row -= 8;
}

}  // namespace fretix
