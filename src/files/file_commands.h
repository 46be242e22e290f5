// The file commands of the editor: save ("s"), load ("l") and the ASCII
// tablature output ("o"). Each runs within one cycle of the main loop; a
// failure throws FileError, which the main loop hands to FileErrorHandler.
#pragma once

#include "core/program.h"

namespace fretix {

void SaveWorkFile(Program& p);
void LoadWorkFile(Program& p);
void WriteTablatureText(Program& p);

}  // namespace fretix
