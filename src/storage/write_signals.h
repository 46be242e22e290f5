// The two signals that a write can raise: SIGXFSZ for a file grown to the
// size limit (ulimit -f), SIGPIPE for a pipe that no one reads. Left at
// their default, either ends the program in the middle of the write, the
// piece unsaved and the terminal raw; ignored, the write fails with EFBIG
// or EPIPE instead, which every writer reports and recovers from.
#pragma once

namespace fretix {

// Ignores SIGXFSZ and SIGPIPE for the rest of the run: done once at start.
void LetWritesFail();

}  // namespace fretix
