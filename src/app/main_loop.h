// The program as a whole: start-up, the main loop, restarts, until quit.
#pragma once

#include <functional>
#include <memory>

#include "core/program.h"
#include "core/program_state.h"

namespace fretix {

using CycleFunction = std::function<void(Program&)>;

// Start-up and the main loop, again after every confirmed erase-all, until
// the user quits; the screen is cleared then. The first start-up begins with
// `first` (a piece opened from the command line) where there is one, every
// other with fresh values. A failed file operation anywhere in a cycle or
// the idle phase after it abandons them: its handler reports it and a new
// cycle starts. `cycle` is the editor's cycle; tests may put their own
// around it.
void RunProgram(Program& p, const CycleFunction& cycle,
                std::unique_ptr<ProgramState> first = nullptr);
void RunProgram(Program& p, std::unique_ptr<ProgramState> first = nullptr);

}  // namespace fretix
