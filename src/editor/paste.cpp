#include "editor/paste.h"

#include <algorithm>

#include "core/notice.h"
#include "core/screen_layout.h"
#include "core/staves.h"
#include "formats/tab_text_reader.h"

namespace fretix {
namespace {

// The cell after the last one written, on the cursor's string: past the end
// of the line, the start of the next staff, as long as there is one.
void PlaceCursorAfter(ProgramState& s, const TabPiece& last, int stringRow) {
  int staff = last.staff;
  int column = last.column + last.width();
  if (column >= kColumns) {
    if (staff < kStaves - 1) {
      ++staff;
      column = 0;
    } else {
      column = kColumns - 1;
    }
  }
  if (staff != s.ViewTop && staff != s.ViewBottom())
    s.ViewTop = std::clamp(staff - 1, 0, kStaves - 2);
  const int firstRow = staff == s.ViewTop ? kUpperStaffRow : kLowerStaffRow;
  s.EditorCursor = {firstRow + stringRow, kFirstCellColumn + column};
}

}  // namespace

void PasteTab(Program& p, std::string_view text) {
  ProgramState& s = p.state;
  const int stringRow = s.EditorCursor.row - StaffFirstRow(s.EditorCursor.row);
  const TabText tab = ReadTabText(text, CursorStaff(s), s.EditorCursor.col - kFirstCellColumn);
  if (tab.pieces.empty()) return;
  ForEachLaidCell(tab, [&s](int index, std::string_view laid) { WriteCell(s, index, laid); });
  PlaceCursorAfter(s, tab.pieces.back(), stringRow);
  RebuildEditorScreen(p);
  if (tab.cellsLeftOut > 0) ShowUntilKey(p, DescribeLeftOut(tab));
}

}  // namespace fretix
