// The work-file commands of the editor: save ("s") and load ("l"). Each runs
// within one cycle of the main loop; a failure throws FileError, which the
// main loop hands to FileErrorHandler.
#pragma once

#include "core/program.h"

namespace fretix {

void SaveWorkFile(Program& p);
void LoadWorkFile(Program& p);

}  // namespace fretix
