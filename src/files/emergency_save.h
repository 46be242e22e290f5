// The piece put somewhere safe when the program must end with work unsaved.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/program_state.h"

namespace fretix {

// What the save writes and the names it tries, made beforehand so that the
// writing itself needs nothing but system calls.
struct EmergencySavePlan {
  std::string bytes;
  // Each tried as it is, then with ".1", ".2", ... behind it while taken.
  std::vector<std::string> names;
};

// The document as a work file, under the last part of the current file
// name (or "fretix") with ".save" added, in the current folder; then
// "fretix.save" there, then both names in `home` (skipped unless it is an
// absolute name).
EmergencySavePlan PlanEmergencySave(const ProgramState& state, const std::string& home);
// The same, made over `plan`, keeping the room its bytes had.
void PlanEmergencySave(const ProgramState& state, const std::string& home, EmergencySavePlan& plan);

// Writes the plan under the first of its names that is free and can be
// written (a name too long, a folder that takes no new file or a full disk
// pass on to the next): created new, readable by the user only, written
// whole and synced; one that could not be written whole is removed, and an
// existing file is never touched. Returns 0 with the name written in
// `written`, or the errno of the last failure. Async-signal-safe.
int WriteEmergencySave(const EmergencySavePlan& plan, char* written, std::size_t capacity) noexcept;

// The two above: returns the name written, with its folder when that is
// not the current one; FileError when nothing could be written.
std::string SaveForEmergency(const ProgramState& state, const std::string& home);

}  // namespace fretix
