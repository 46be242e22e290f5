#include "editor/undo_redo.h"

#include <optional>

#include "core/screen_layout.h"
#include "core/staves.h"

namespace fretix {
namespace {

// A staff out of view comes in on the side it lies: one above the view as
// the upper staff, one below as the lower, as paging to it would show it.
void ShowCell(Program& p, int index) {
  ProgramState& s = p.state;
  const CellPlace place = PlaceOfCell(index);
  if (place.staff < s.ViewTop) s.ViewTop = place.staff;
  if (place.staff > s.ViewBottom()) s.ViewTop = place.staff - 1;
  const int firstRow = place.staff == s.ViewTop ? kUpperStaffRow : kLowerStaffRow;
  s.EditorCursor = {firstRow + place.stringRow, kFirstCellColumn + place.column};
  // The whole editor screen, as a text longer than one cell that came or
  // went runs over its neighbours, and the name may have changed.
  RebuildEditorScreen(p);
}

// The name comes back with the state of the piece: the one it was last
// loaded or saved under.
void Show(Program& p, const std::optional<int>& firstCell) {
  if (!firstCell) return;
  p.state.CurrentFileName = p.state.Log.name().text;
  ShowCell(p, *firstCell);
}

}  // namespace

void UndoChange(Program& p) {
  Show(p, p.history.undo(p.state.Document, p.state.Log));
}

void RedoChange(Program& p) {
  Show(p, p.history.redo(p.state.Document, p.state.Log));
}

}  // namespace fretix
