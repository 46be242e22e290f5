// "S": the Chord Solver screen, which names the chords the notes of the
// cursor column could form.
#pragma once

#include "core/program.h"

namespace fretix {

// Captures the cursor column with the width SolverTolerance, shows its notes
// and, for each of them as the root, the intervals and the chart's chords of
// the same signature, and waits for a key (Esc too). Only reads the
// document. A chart that is missing or cut short throws FileError.
void RunChordSolver(Program& p);

}  // namespace fretix
