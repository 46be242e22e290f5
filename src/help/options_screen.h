// F5: the options screen, where "t" steps the Chord Solver tolerance and
// "c" switches Chord Mode.
#pragma once

#include "core/program.h"

namespace fretix {

void OptionsTrapHandler(Program& p);
void RunOptionsScreen(Program& p);

}  // namespace fretix
