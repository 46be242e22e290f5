// The editor as a whole: start-up, the main loop, restarts, until quit.
#pragma once

#include "console/console.h"

namespace fretix {

// Runs the editor on `console` until the user quits; returns then with the
// screen cleared.
void RunProgram(Console& console);

}  // namespace fretix
