// The handlers of the cursor keys: they move the editor cursor, and the view
// with it where the cursor leaves the staves shown; while the Chord Maker is
// up they move its selection instead.
#pragma once

#include "core/program.h"

namespace fretix {

void CursorUp(Program& p);
void CursorDown(Program& p);
void CursorLeft(Program& p);
void CursorRight(Program& p);

}  // namespace fretix
