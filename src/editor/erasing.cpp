#include "editor/erasing.h"

#include "core/staves.h"

namespace fretix {

// What stands under the cursor is judged by what the staves show there,
// worked out from the document, so that the command does the same whether
// the staves are on screen or covered by a page.
void EraseAtCursor(Program& p, AfterErasing after) {
  ProgramState& s = p.state;
  auto& [row, col] = s.EditorCursor;
  if (ShownAt(s, s.EditorCursor).ch == '|') {
    const int firstRow = StaffFirstRow(row);
    const int staff = CursorStaff(s);
    for (int stringRow = 0; stringRow < kStrings; ++stringRow) {
      WriteCell(s, CellIndex(staff, stringRow, col - kFirstCellColumn), "");
      DrawBareCell(p, {firstRow + stringRow, col});
    }
  } else {
    WriteCell(s, CursorCellIndex(s), "");
    DrawBareCell(p, s.EditorCursor);
  }
  p.screen().setColour(15);
  if (after == AfterErasing::kMoveOn && col < kLastCellColumn) col += 1;
}

void DeleteAtCursor(Program& p) {
  EraseAtCursor(p, AfterErasing::kStay);
}

}  // namespace fretix
