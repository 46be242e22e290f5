// Marking columns or staves: Shift with the cursor keys, or v and the
// cursor keys, for terminals that send no Shift with them.
#pragma once

#include "core/program.h"

namespace fretix {

enum class SelectionMove { kLeft, kRight, kHome, kEnd, kUp, kDown };

// Shift with a cursor key: marks from the cursor on, columns of its staff
// (one a press, stopping at the staff's ends) or whole staves.
void ExtendSelection(Program& p, SelectionMove move);

// v: a selection from the cursor's column that the cursor keys carry, or
// the end of the one that stands.
void ToggleSelection(Program& p);

// A cursor key without Shift: a selection begun with v follows the cursor;
// any other ends before the key moves it.
void MoveCursorWithSelection(Program& p, void (*move)(Program&));

// The selection goes, and its cells are drawn as they are again.
void EndSelection(Program& p);

}  // namespace fretix
