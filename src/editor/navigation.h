// Moving the cursor and the view: the handlers of the cursor, paging, Home
// and End traps.
#pragma once

#include "core/program.h"

namespace fretix {

void CursorUp(Program& p);
void CursorDown(Program& p);
void CursorLeft(Program& p);
void CursorRight(Program& p);
void ShowNextStaff(Program& p);
void ShowPreviousStaff(Program& p);
void JumpToFirstNote(Program& p);
void JumpToLastNote(Program& p);

}  // namespace fretix
