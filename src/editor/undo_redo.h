// Taking back the last change to the piece ("u") and making it again
// (Ctrl-R). Afterwards the cursor stands on the first cell that changed,
// with the view moved to show it; with nothing to take back or make again,
// nothing changes and nothing is drawn.
#pragma once

#include "core/program.h"

namespace fretix {

void UndoChange(Program& p);
void RedoChange(Program& p);

}  // namespace fretix
