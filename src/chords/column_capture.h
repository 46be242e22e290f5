// Showing the user which notes a chord tool is about to take from the
// cursor column (their digits blink) and asking whether that is right.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/full_screen.h"
#include "core/program.h"
#include "music/column_notes.h"

namespace fretix {

// The six cell texts of a column, the low E string first.
using ColumnCells = std::array<std::string, 6>;

// The screen a capture runs in: every editor trap off and Esc on (an Esc
// from before it opened does not count); leaving it rebuilds the editor.
FullScreen OpenCaptureScreen(Program& p);

// Flashes the digits of the capture window (the cursor column; with width 2
// or 3 also the next one; with width 3 also the one before) and asks
// " Is the correct area flashing? (Y/n)". Only "n" and Esc cancel (the
// EscapeFlag is then 1). Confirmed, it gives each string's text (by string
// row, 0 = high E): its cell at
// the cursor, with a digit cell of the window's other columns joined to it.
std::optional<StringTexts> ChordColumnCapture(Program& p, FullScreen& screen, int width);

// The capture of the cursor column alone, for storing it as a fingering;
// the editor screen is back afterwards.
std::optional<ColumnCells> CaptureChordFingering(Program& p);

}  // namespace fretix
