// The framed box over the staff area that the help pages and the options
// screen share: a title line, twelve rows of text and a bottom edge.
#pragma once

#include <array>
#include <string_view>

#include "editor/program.h"

namespace fretix {

struct FrameRow {
  int indent;             // blanks in front of the text
  std::string_view text;  // up to its last visible character
};

// Rows 2 to 13: the heading (colour 2), then eleven rows of colour 15.
using FrameRows = std::array<FrameRow, 12>;

// Draws the frame from row 1, column 1, with `label` ("Page 1" ...) in the title.
void DrawHelpFrame(Program& p, std::string_view label, const FrameRows& rows);

// Leaving a framed screen: the Esc is forgotten and the editor screen is
// rebuilt from the document with the editor's traps off, then they go on.
void ReturnToEditor(Program& p);

}  // namespace fretix
