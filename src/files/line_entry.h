// The one-line entry behind a prompt: file names, song titles, chord names.
#pragma once

#include <string>
#include <string_view>

#include "core/program.h"

namespace fretix {

// Writes `prompt` and "? " at the screen's cursor and reads a line, echoed
// behind them, until Enter; Backspace takes back the last character. The
// terminal's own cursor shows where the typing goes. A line the entry rules
// refuse gets "Redo from start" on the row below and the prompt again. The
// cursor ends at the start of the row after the prompt's.
std::string LineEntry(Program& p, std::string_view prompt);

// The longest line the entry takes: the typing stops short of column 69, so
// that a hint at column 70 stays readable.
inline constexpr int kLastEntryColumn = 68;

}  // namespace fretix
