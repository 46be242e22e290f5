// Writing a chord of the database into the cursor column.
#pragma once

#include <string_view>

#include "core/program.h"

namespace fretix {

// The six cells of the cursor column of `staff` take the fingering's notes
// (a blank or a missing place empties the cell), drawn at once, and the
// cursor moves on one column, whatever Chord Mode says: from the last column
// of the upper staff to the first of the lower one, and on the lower staff's
// last column one back.
void InsertChordFingering(Program& p, std::string_view fingering, int staff);

}  // namespace fretix
