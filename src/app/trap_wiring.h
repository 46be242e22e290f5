// Start-up's share of the key traps: their definitions and the handler of
// each, taken from the features.
#pragma once

#include "core/program.h"

namespace fretix {

void DefineKeyTraps(Program& p);

}  // namespace fretix
