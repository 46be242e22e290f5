// What every failed file operation comes to: a two-word message on the
// message row until a key is pressed, then the editor goes on.
#pragma once

#include "core/program.h"

namespace fretix {

// Runs once the failed command has been abandoned (its files closed as the
// stack unwound); the main loop then starts a new cycle.
void FileErrorHandler(Program& p);

}  // namespace fretix
