// The editor's full layout: two bare staves and the box of legend, commands
// and current file below them.
#pragma once

#include "core/program.h"

namespace fretix {

// Clears the screen and draws the main screen from scratch (no cells).
void DrawMainScreen(Program& p);

}  // namespace fretix
