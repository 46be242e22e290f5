// The one-line text entry behind a prompt on the message row: what the
// file prompts and the chord name prompt read the user's answer with.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"
#include "core/program.h"

namespace fretix {

// Writes `prompt` and "? " at the text cursor in the current colour and
// echoes what is typed behind it, up to `lastColumn`, until Enter;
// Backspace takes back the last character. Keys without a character are
// ignored, and so are the keys whose traps are held or on. The text is taken
// apart by ParseLineEntry: an entry it refuses brings "Redo from start" on
// the row below and the prompt again. An Esc that the Esc trap reports (the
// trap on) gives the empty text, which every caller takes as "cancel".
// Afterwards the text cursor stands at the start of the row below the entry.
std::string LineEntry(Program& p, std::string_view prompt, int lastColumn = Screen::kCols);

}  // namespace fretix
