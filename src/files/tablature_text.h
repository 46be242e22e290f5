// The piece as plain-text guitar tablature: a heading of song title and
// artist, then for every staff from the first through the lower staff on
// screen its six string lines, with a dash for every empty cell. Every line
// ends with CR LF.
#pragma once

#include <string>
#include <string_view>

#include "core/tab_document.h"

namespace fretix {

// The two heading lines, written to a new or overwritten file only.
std::string FormatTablatureHeading(std::string_view title, std::string_view artist);

// Two empty lines, then the staves 0 through viewTop + 1, each followed by
// two empty lines: what a new file holds after its heading and what an
// append adds to an existing one.
std::string FormatTablatureStaves(const TabDocument& document, int viewTop);

// A whole new file: the heading and the staves.
std::string FormatTablature(const TabDocument& document, int viewTop, std::string_view title,
                            std::string_view artist);

}  // namespace fretix
