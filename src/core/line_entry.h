// The one-line entry behind a prompt: file names, song titles, chord names.
#pragma once

#include <string>
#include <string_view>

#include "core/program.h"

namespace fretix {

// The longest line the file prompts take: the typing stops short of column
// 69, so that a hint at column 70 stays readable.
inline constexpr int kLastEntryColumn = 68;

// Writes `prompt` and "? " at the screen's cursor in the current colour and
// reads a line, echoed behind them up to `lastColumn`, until Enter;
// Backspace takes back the last character, and keys without a character do
// nothing. The terminal's own cursor shows where the typing goes. A line the
// entry rules refuse gets "Redo from start" on the row below and the prompt
// again. An Esc that the Esc trap reports (with the trap on, as while a chord
// is named) gives the empty text, which every caller takes as "cancel".
// The cursor ends at the start of the row after the prompt's.
//
// `shownDefault` is what the caller takes for an empty entry: it stands
// where the typing goes (shortened to the room there), typing goes over
// it, and a refused line brings it back with the prompt, so that the row
// shows what Enter alone will do.
std::string LineEntry(Program& p, std::string_view prompt, int lastColumn = kLastEntryColumn,
                      std::string_view shownDefault = {});

}  // namespace fretix
