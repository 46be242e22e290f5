// A text pasted into the editor: the tab it holds laid into the staves from
// the cursor.
#pragma once

#include <string_view>

#include "core/program.h"

namespace fretix {

// Lays the systems of a pasted text into the staves: the first from the
// cursor's staff and column, each further one on the next staff at the same
// column, a system too wide for the room going on into the next staff. The
// cursor ends after the last cell written, the view following it; what finds
// no staff is told on the message row until a key. A text that holds no
// tab changes nothing.
void PasteTab(Program& p, std::string_view text);

}  // namespace fretix
