// The two commands that ask "Lose all changes?": quit and erase all.
#pragma once

#include "core/program.h"

namespace fretix {

void QuitCommand(Program& p);
void EraseAllCommand(Program& p);

}  // namespace fretix
