// The ASCII tablature output of the editor ("o"): the piece as a text file,
// new, overwritten or appended. It runs within one cycle of the main loop;
// a failure throws FileError, which the main loop hands to FileErrorHandler.
#pragma once

#include "core/program.h"

namespace fretix {

void WriteTablatureText(Program& p);

}  // namespace fretix
