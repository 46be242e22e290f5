/*
 * Moves the editor cursor one cell at a time, keeping it off the rows between the staves and
 * asking for another staff when it runs off those shown. Left and right wrap to the other end of
 * the line and carry on in the neighbouring staff.
 */
#include "editor/cursor_moves.h"

#include "core/chord_pick.h"
#include "core/screen_layout.h"
#include "editor/paging.h"

namespace fretix {
void CursorUp(Program& p) {
  ProgramState& s = p.state;
  // While the Chord Maker is up the cursor keys move its selection.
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
  // Rows 7 and 8 lie between the staves, so going up from row 9 ends at row 6.
  if (row == 8) row = 6;
}

void CursorDown(Program& p) {
  ProgramState& s = p.state;
  if (s.ChordPickIndex != 0) {
    s.ChordPickIndex = PickAfterDown(s.ChordPickIndex);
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
  if (col != kFirstCellColumn - 1) return;
  col = kLastCellColumn;
  // The staves stand eight rows apart, so row 11 becomes row 3, the same string of the upper
  // staff.
  if (row >= 9) {
    row -= 8;
    return;
  }
  const int before = s.ViewTop;
  ShowPreviousStaff(p);
  // The row changes only if the view has moved; otherwise the cursor stays on its string, at the
  // right end.
  if (s.ViewTop != before) row += 8;
}

void CursorRight(Program& p) {
  ProgramState& s = p.state;
  if (s.ChordPickIndex != 0) {
    s.ChordPickIndex = PickAfterRight(s.ChordPickIndex);
    return;
  }
  auto& [row, col] = s.EditorCursor;
  col += 1;
  if (col != kLastCellColumn + 1) return;
  col = kFirstCellColumn;
  if (row <= 6) {
    row += 8;
    return;
  }
  const int before = s.ViewTop;
  ShowNextStaff(p);
  // As in CursorLeft, a view that has not moved leaves the row alone, with the cursor at the first
  // column.
  if (s.ViewTop != before) row -= 8;
}

}  // namespace fretix
