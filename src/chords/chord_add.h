// Storing the cursor column's notes as a new chord of the database.
#pragma once

#include "core/program.h"

namespace fretix {

// Captures the cursor column, shows its notes and asks for a name of up to
// five characters (a longer one is cut); "n" or Esc at the capture, an Esc
// or an empty name at the prompt add nothing.
void AddChordFromColumn(Program& p);

}  // namespace fretix
