// The handlers of Page Down and Page Up: the view one staff on or back.
#pragma once

#include "core/program.h"

namespace fretix {

void ShowNextStaff(Program& p);
void ShowPreviousStaff(Program& p);

}  // namespace fretix
