// The piece put somewhere safe when the program must end with work unsaved.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "storage/byte_stream.h"

namespace fretix {

// The names the save tries, each as it is, then with ".1", ".2", ...
// behind it while taken: the last part of the current file name (or
// "fretix") with ".save" added, in the current folder; then "fretix.save"
// there, then both names in `home` (skipped unless it is an absolute name).
std::vector<std::string> EmergencySaveNames(const ProgramState& state, const std::string& home);

// Writes `bytes` under the first of the names that is free and can be
// written (a name too long, a folder that takes no new file or a full disk
// pass on to the next): created new, readable by the user only, written
// whole and synced; one that could not be written whole is removed, and an
// existing file is never touched. Returns 0 with the name written in
// `written`, or the errno of the last failure. Async-signal-safe.
int WriteEmergencySave(const std::vector<std::string>& names, ByteStream& bytes, char* written,
                       std::size_t capacity) noexcept;

// The document as a work file under the names above: returns the name
// written, with its folder when that is not the current one; FileError
// when nothing could be written.
std::string SaveForEmergency(const ProgramState& state, const std::string& home);

}  // namespace fretix
