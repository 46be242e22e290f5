// Erasing at the cursor: a cell, or a whole measure bar.
#pragma once

#include "core/program.h"

namespace fretix {

enum class AfterErasing { kStay, kMoveOn };

// Empties the cell (or the measure bar) at the cursor; the cursor then stays
// or moves one column on.
void EraseAtCursor(Program& p, AfterErasing after);
// The Delete trap's handler: erases without moving.
void DeleteAtCursor(Program& p);

}  // namespace fretix
