#include "editor/selection.h"

#include <optional>

#include "core/key_traps.h"
#include "core/screen_layout.h"
#include "core/selection.h"
#include "core/staves.h"
#include "editor/paging.h"

namespace fretix {
namespace {

// The cells whose marking changed are drawn again; all of both staves when
// the view moved meanwhile, since they show other staves now.
void RepaintChange(Program& p, const std::optional<MusicRange>& before, int viewBefore) {
  const std::optional<MusicRange> after = SelectedRange(p.state);
  const int top = p.state.ViewTop;
  for (const int staff : {top, top + 1}) {
    if (top != viewBefore) {
      RepaintColumns(p, staff, 0, kColumns - 1);
      continue;
    }
    const auto changed = [&](int column) {
      return (before && before->holds(staff, column)) != (after && after->holds(staff, column));
    };
    for (int column = 0; column < kColumns; ++column) {
      if (!changed(column)) continue;
      int last = column;
      while (last + 1 < kColumns && changed(last + 1)) ++last;
      RepaintColumns(p, staff, column, last);
      column = last;
    }
  }
}

// A new selection starts at the cursor. Its Esc trap ends it (an Esc held
// from before it drops), and an Esc typed quickly before a key is the two
// keys again.
void Begin(Program& p, bool sticky, bool staves) {
  ProgramState& s = p.state;
  s.Marked = {true, sticky, staves, CursorStaff(s), CursorColumn(s)};
  Keyboard& kb = p.console.keyboard();
  kb.setState(trap::kEsc, TrapState::Off);
  kb.setState(trap::kEsc, TrapState::On);
  kb.splitAltKeys(true);
}

void MoveColumn(ProgramState& s, SelectionMove move) {
  int& col = s.EditorCursor.col;
  switch (move) {
    case SelectionMove::kLeft:
      if (col > kFirstCellColumn) --col;
      break;
    case SelectionMove::kRight:
      if (col < kLastCellColumn) ++col;
      break;
    case SelectionMove::kHome:
      col = kFirstCellColumn;
      break;
    case SelectionMove::kEnd:
      col = kLastCellColumn;
      break;
    default:
      break;
  }
}

// One staff down or up, on the same string and column, the view scrolling
// as the arrows scroll it.
void MoveStaff(Program& p, SelectionMove move) {
  int& row = p.state.EditorCursor.row;
  const bool lower = row >= kLowerStaffRow;
  if (move == SelectionMove::kDown) {
    if (!lower) {
      row += kLowerStaffRow - kUpperStaffRow;
    } else {
      ShowNextStaff(p);
    }
  } else if (lower) {
    row -= kLowerStaffRow - kUpperStaffRow;
  } else {
    ShowPreviousStaff(p);
  }
}

}  // namespace

void ExtendSelection(Program& p, SelectionMove move) {
  ProgramState& s = p.state;
  const std::optional<MusicRange> before = SelectedRange(s);
  const int viewBefore = s.ViewTop;
  const bool ofStaves = move == SelectionMove::kUp || move == SelectionMove::kDown;
  if (!s.Marked.active || (!s.Marked.sticky && s.Marked.staves != ofStaves)) {
    Begin(p, false, ofStaves);
  }
  if (ofStaves) {
    MoveStaff(p, move);
  } else {
    MoveColumn(s, move);
  }
  RepaintChange(p, before, viewBefore);
}

void ToggleSelection(Program& p) {
  if (SelectionStands(p.state)) {
    EndSelection(p);
    return;
  }
  Begin(p, true, false);
  RepaintChange(p, std::nullopt, p.state.ViewTop);
}

void MoveCursorWithSelection(Program& p, void (*move)(Program&)) {
  ProgramState& s = p.state;
  if (!s.Marked.active || !s.Marked.sticky) {
    if (s.Marked.active) EndSelection(p);
    move(p);
    return;
  }
  const std::optional<MusicRange> before = SelectedRange(s);
  const int viewBefore = s.ViewTop;
  move(p);
  RepaintChange(p, before, viewBefore);
}

void EndSelection(Program& p) {
  ProgramState& s = p.state;
  if (!s.Marked.active) return;
  const std::optional<MusicRange> before = SelectedRange(s);
  s.Marked = {};
  RepaintChange(p, before, s.ViewTop);
  p.console.keyboard().setState(trap::kEsc, TrapState::Held);
  p.console.keyboard().splitAltKeys(false);
}

}  // namespace fretix
