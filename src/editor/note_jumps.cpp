#include "editor/navigation.h"

namespace fretix {

// Both jumps read the screen, not the document: a cell holding "-" looks
// like the bare line and counts as empty, and the second character of a
// two-character cell counts as a note where it shows.
void JumpToFirstNote(Program& p) {
  auto& [row, col] = p.state.EditorCursor;
  if (col == 5) return;
  int target = 5;
  for (int c = 5; c < col; ++c) {
    if (p.screen().charAt(row, c) != '-') {
      target = c;
      break;
    }
  }
  col = target;
}

void JumpToLastNote(Program& p) {
  auto& [row, col] = p.state.EditorCursor;
  if (col == 72) return;
  int target = 72;
  for (int c = 72; c > col; --c) {
    if (p.screen().charAt(row, c) != '-') {
      target = c;
      break;
    }
  }
  col = target;
}

}  // namespace fretix
