// What the selection covers, worked out from where it started and the cursor.
#pragma once

#include <optional>

#include "core/program_state.h"
#include "piece/music_range.h"

namespace fretix {

inline bool SelectionStands(const ProgramState& state) {
  return state.Marked.active;
}

// Columns of the staff it began on, or whole staves once it is of staves
// or (begun with v) the cursor has gone to another staff; none when no
// selection stands.
std::optional<MusicRange> SelectedRange(const ProgramState& state);

}  // namespace fretix
