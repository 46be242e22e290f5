// The piece put somewhere safe when the terminal goes away with work unsaved.
#pragma once

#include <string>

#include "core/program_state.h"

namespace fretix {

// Writes the document as a work file into the current folder, under the
// last part of the current file name (or "fretix") with ".save" added, and
// a number after it when that name is taken. The file is created new,
// readable by the user only; an existing file is never touched. Returns the
// name written; FileError when nothing could be written.
std::string SaveForEmergency(const ProgramState& state);

}  // namespace fretix
