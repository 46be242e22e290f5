// The Current File box of the main screen, and the one way the current
// file name changes, so that the box never shows a name the program no
// longer holds.
#pragma once

#include <string>

#include "core/program.h"

namespace fretix {

// Blanks the inside of the box and writes the current name into it,
// shortened to fit; the current colour is 15 afterwards.
void ShowCurrentFile(Program& p);

// Takes `name` as the current file name and shows it.
void SetCurrentFileName(Program& p, std::string name);

}  // namespace fretix
