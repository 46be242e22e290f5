// A message on the message row that stays until a key is pressed: for what
// the user must see before going on. The key does nothing else.
#pragma once

#include <string_view>

#include "core/program.h"

namespace fretix {

void ShowUntilKey(Program& p, std::string_view text);

}  // namespace fretix
