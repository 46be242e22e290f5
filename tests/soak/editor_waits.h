// What the session reads of where the program waits: whether the editor
// waits for its next command, and what the message row says.
#pragma once

#include <string>
#include <string_view>

#include "core/program.h"

namespace fretix::soak {

// The editor waiting for a key between commands, its cursor blinking: no
// screen over it, no prompt, no notice or file error waiting for a key, no
// paste to lay first. (A message a command shows until a key looks the
// same from here; only the command's cycle tells it apart.)
bool EditorIdle(const Program& p);
// Whether a trap keeps a press to handle once the editor takes keys again.
// An Esc its trap keeps is never handled at the editor (which never
// switches that trap on), so it does not count.
bool PressesHeld(const Program& p);

// The message row's text, trailing blanks dropped.
std::string MessageRow(const Program& p);
// Whether the message row starts with the text.
bool Asked(const Program& p, std::string_view question);

}  // namespace fretix::soak
