// The framed box over the staff area that the help pages, the options
// screen and the chord screens share: a title line, twelve rows of text and
// a bottom edge, from row 1, column 1.
#pragma once

#include <array>
#include <string_view>

#include "core/program.h"

namespace fretix {

struct FrameRow {
  int indent;             // blanks in front of the text
  std::string_view text;  // up to its last visible character
  int colour = 15;
};

// Rows 2 to 13.
using FrameRows = std::array<FrameRow, 12>;

// Draws the frame with `title` after the top-left corner and `label`, when
// there is one, near the top-right corner ("Fretix Help" ... "Page 1").
void DrawFrame(Program& p, std::string_view title, std::string_view label, const FrameRows& rows);

}  // namespace fretix
