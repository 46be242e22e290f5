// Clearing the message row below the legend box.
#pragma once

#include "core/program.h"

namespace fretix {

// Blanks the message row from `fromColumn` to the screen's right edge, in
// the current colour. A typed line runs on to column 68 and a hint stands
// at 70, beyond what the commands' own texts reach, so whatever ends a
// prompt clears this far.
void ClearMessageRow(Program& p, int fromColumn = 1);

}  // namespace fretix
