// Where the cells of the two visible staves stand on the screen, how they
// are drawn, and what a string line shows.
#pragma once

#include <array>

#include "core/program.h"
#include "core/screen_layout.h"

namespace fretix {

// The index of the cell under the editor cursor.
int CursorCellIndex(const ProgramState& state);
// The screen row of string row 0 of the staff the cursor row lies on.
int StaffFirstRow(int cursorRow);
// The staff the cursor is on: ViewTop, or ViewBottom on the lower half.
int CursorStaff(const ProgramState& state);
// The column of the staff (0 to 67) the cursor is in.
int CursorColumn(const ProgramState& state);

// What one cell column of a string line shows once the staves are drawn,
// the selection's colour included.
struct ShownChar {
  char ch = '-';
  int colour = 15;
};
using StringLineImage = std::array<ShownChar, kColumns>;

// The string line at a screen row (1-6 or 9-14) as drawing the staves
// leaves it: the bare line, then every cell's text from left to right, a
// text longer than one character running on over the cells to its right.
StringLineImage LineImage(const ProgramState& state, int screenRow);
// What the staves show at a cell place of the screen.
ShownChar ShownAt(const ProgramState& state, ScreenPlace place);

// Draws cell i (of staff ViewTop or ViewBottom) at its place; an empty cell
// draws nothing. Nothing is drawn while a full screen covers the staves.
void DrawCell(Program& p, int index);
// Draws the bare line's "-" over a cell place, when the staves show.
void DrawBareCell(Program& p, ScreenPlace place);
// Draws every cell of the two visible staves over the bare staff lines, and
// the selection over them.
void RedrawStaves(Program& p);
// Draws columns of a staff afresh, bare line, cells and selection, when the
// staff is on screen and the staves show.
void RepaintColumns(Program& p, int staff, int firstColumn, int lastColumn);
// The editor screen drawn afresh from the document: the main screen, then
// the cells of the visible staves.
void RebuildEditorScreen(Program& p);

}  // namespace fretix
