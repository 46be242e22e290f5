// Erasing at the cursor: a cell, or a whole measure bar.
#pragma once

#include <string_view>

#include "core/program.h"

namespace fretix {

// Empties the cell (or the measure bar) at the cursor; with the key text " "
// the cursor then moves one column on.
void EraseAtCursor(Program& p, std::string_view key);
// The Delete trap's handler: erases without moving.
void DeleteAtCursor(Program& p);

}  // namespace fretix
