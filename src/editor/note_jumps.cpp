#include "editor/note_jumps.h"

#include "core/staves.h"

namespace fretix {

// Both jumps go by what the staves show, not by the cells: a cell holding
// "-" looks like the bare line and counts as empty, and the second
// character of a two-character cell counts as a note where it shows.
void JumpToFirstNote(Program& p) {
  auto& [row, col] = p.state.EditorCursor;
  const StringLineImage line = LineImage(p.state, row);
  int target = kFirstCellColumn;
  for (int c = kFirstCellColumn; c < col; ++c) {
    if (line[c - kFirstCellColumn].ch != '-') {
      target = c;
      break;
    }
  }
  col = target;
}

void JumpToLastNote(Program& p) {
  auto& [row, col] = p.state.EditorCursor;
  const StringLineImage line = LineImage(p.state, row);
  int target = kLastCellColumn;
  for (int c = kLastCellColumn; c > col; --c) {
    if (line[c - kFirstCellColumn].ch != '-') {
      target = c;
      break;
    }
  }
  col = target;
}

}  // namespace fretix
