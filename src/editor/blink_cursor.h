// Showing the cursor: a block at the cursor's place for a moment, then the
// character that stands there.
#pragma once

#include "console/cell_look.h"
#include "core/program.h"

namespace fretix {

// Each half of the blink (kBlinkHalfMs, the blinking cells' own) ends
// early when a key arrives, so that a key is acted on as soon as it is
// pressed.
void BlinkCursor(Program& p);

}  // namespace fretix
