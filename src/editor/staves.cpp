/*
 * Maps the screen cursor to cells of the two visible staves, and draws those cells. Rows from 9 on
 * belong to the lower staff.
 */
#include "editor/staves.h"

#include "editor/main_screen.h"

namespace fretix {

int StaffFirstRow(int cursorRow) {
  return cursorRow >= 9 ? 9 : 1;
}

int CursorStaff(const ProgramState& state) {
  return state.EditorCursor.row >= 9 ? state.ViewBottom() : state.ViewTop;
}

int CursorCellIndex(const ProgramState& state) {
  const auto [row, col] = state.EditorCursor;
  // Row 11, column 7 is string row 2, column 2 of the lower staff.
  return CellIndex(CursorStaff(state), row - StaffFirstRow(row), col - 5);
}

void DrawCell(Program& p, int index) {
  const TabCell& text = p.state.Document[index];
  if (text.empty()) return;
  const CellPlace place = PlaceOfCell(index);
  const int firstRow = place.staff == p.state.ViewBottom() ? 9 : 1;
  p.writeAt(firstRow + place.stringRow, 5 + place.column, text == "-" ? 15 : 14, text);
  p.screen().setColour(15);
}

void RedrawStaves(Program& p) {
  const int first = p.state.ViewTop * kCellsPerStaff;
  for (int i = first; i < first + 2 * kCellsPerStaff; ++i) DrawCell(p, i);
}

void RebuildEditorScreen(Program& p) {
  // Must come first: empty cells draw nothing, so old text would otherwise remain.
  DrawMainScreen(p);
  RedrawStaves(p);
}

}  // namespace fretix
