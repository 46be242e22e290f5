#include "editor/erasing.h"

#include "editor/staves.h"

namespace fretix {

void EraseAtCursor(Program& p, std::string_view key) {
  ProgramState& s = p.state;
  auto& [row, col] = s.EditorCursor;
  if (p.screen().charAt(row, col) == '|') {
    const int firstRow = StaffFirstRow(row);
    const int staff = CursorStaff(s);
    for (int stringRow = 0; stringRow < kStrings; ++stringRow) {
      s.Document[CellIndex(staff, stringRow, col - 5)].clear();
      p.writeAt(firstRow + stringRow, col, 15, "-");
    }
  } else {
    s.Document[CursorCellIndex(s)].clear();
    p.writeAt(row, col, 15, "-");
  }
  p.screen().setColour(15);
  if (key == " " && col < 72) col += 1;
}

void DeleteAtCursor(Program& p) {
  EraseAtCursor(p, "");
}

}  // namespace fretix
