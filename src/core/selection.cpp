/*
 * Works out the marked range from the fixed anchor and the moving cursor.
 */
#include "core/selection.h"

#include "core/screen_layout.h"
#include "core/staves.h"

namespace fretix {

std::optional<MusicRange> SelectedRange(const ProgramState& state) {
  const Selection& m = state.Marked;
  if (!m.active) return std::nullopt;
  const int staff = CursorStaff(state);
  // An anchor on staff 2 and a cursor on staff 4 give whole staves, whatever their columns.
  if (m.staves || staff != m.anchorStaff) return MusicRange::Staves(m.anchorStaff, staff);
  return MusicRange::Columns(staff, m.anchorColumn, CursorColumn(state));
}

}  // namespace fretix
