// The piece put somewhere safe when the program must end with work unsaved.
#pragma once

#include <string>

#include "core/program_state.h"

namespace fretix {

// Writes the document as a work file under the last part of the current
// file name (or "fretix") with ".save" added, and a number after it when
// that name is taken, in the current folder. Where that can't be written
// (a name too long, a folder that takes no new file, a full disk) it tries
// "fretix.save" there, then both names in `home` (skipped unless it is an
// absolute name). The
// file is created new, readable by the user only, written whole and synced;
// one that could not be written whole is removed, and an existing file is
// never touched. Returns the name written, with its folder when that is not
// the current one; FileError when nothing could be written.
std::string SaveForEmergency(const ProgramState& state, const std::string& home);

}  // namespace fretix
