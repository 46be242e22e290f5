// One cycle of the editor: at most one ordinary key and the command it selects.
#pragma once

#include "core/program.h"

namespace fretix {

void EditorCycle(Program& p);

}  // namespace fretix
