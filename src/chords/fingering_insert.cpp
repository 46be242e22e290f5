/*
 * Writes one fingering into the document's cells, repainting each as it goes, and steps the cursor
 * last, because the column written and the place of a blanked cell are both read from it.
 */
#include "chords/fingering_insert.h"

#include "core/screen_layout.h"
#include "core/staves.h"
#include "music/stored_fingering.h"

namespace fretix {
namespace {

void MoveCursorOn(ScreenPlace& cursor) {
  if (cursor.col < kLastCellColumn) {
    cursor.col += 1;
  } else if (cursor.row < kLowerStaffRow) {
    // Adding the distance between the staves keeps the cursor on the same string.
    cursor = {cursor.row + kLowerStaffRow - kUpperStaffRow, kFirstCellColumn};
  } else {
    cursor.col = kLastCellColumn - 1;
  }
}

}  // namespace

void InsertChordFingering(Program& p, std::string_view fingering, int staff) {
  ProgramState& s = p.state;
  const StringTexts cells = FingeringCells(fingering);
  const int column = s.EditorCursor.col - kFirstCellColumn;
  const int firstRow = staff == s.ViewTop ? kUpperStaffRow : kLowerStaffRow;
  for (int row = kStrings - 1; row >= 0; --row) {
    const int index = CellIndex(staff, row, column);
    WriteCell(s, index, cells[row]);
    if (cells[row].empty()) {
      DrawBareCell(p, {firstRow + row, s.EditorCursor.col});
    } else {
      DrawCell(p, index);
    }
  }
  MoveCursorOn(s.EditorCursor);
}

}  // namespace fretix
