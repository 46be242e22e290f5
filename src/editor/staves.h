// Where the cells of the two visible staves stand on the screen, and how
// they are drawn.
#pragma once

#include "editor/program.h"

namespace fretix {

// The index of the cell under the editor cursor.
int CursorCellIndex(const ProgramState& state);
// The screen row of string row 0 of the staff the cursor row lies on.
int StaffFirstRow(int cursorRow);
// The staff the cursor is on: ViewTop, or ViewBottom on the lower half.
int CursorStaff(const ProgramState& state);
// Draws cell i (of staff ViewTop or ViewBottom) at its place; an empty cell
// draws nothing.
void DrawCell(Program& p, int index);
// Draws every cell of the two visible staves over the bare staff lines.
void RedrawStaves(Program& p);
// The editor screen drawn afresh from the document: the main screen, then
// the cells of the visible staves.
void RebuildEditorScreen(Program& p);

}  // namespace fretix
