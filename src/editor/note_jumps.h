// The handlers of Home and End: the cursor along its string line to the
// notes at either end of it.
#pragma once

#include "core/program.h"

namespace fretix {

void JumpToFirstNote(Program& p);
void JumpToLastNote(Program& p);

}  // namespace fretix
