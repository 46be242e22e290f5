// The piece as plain-text guitar tablature: a heading of song title and
// artist, then for every staff from the first through the lower staff on
// screen its six string lines, with a dash for every empty cell. The text is
// UTF-8: every cell is written as the screen shows it, one character a
// column, each byte as its code page 437 glyph, so that no control byte
// reaches the file and every string line of a staff has the same length.
#pragma once

#include <string>
#include <string_view>

#include "piece/music_range.h"
#include "piece/tab_document.h"

namespace fretix {

// The two heading lines, written to a new or overwritten file only. The
// title and artist are code page 437, as typed.
std::string FormatTablatureHeading(std::string_view title, std::string_view artist);

// Two empty lines, then the staves 0 through viewTop + 1, each followed by
// two empty lines: what a new file holds after its heading and what an
// append adds to an existing one. Lines end with CR LF.
std::string FormatTablatureStaves(const TabDocument& document, int viewTop);

// The staves from the first through the last one that holds a note, each
// followed by an empty line, with LF line ends: the piece for a pipe or
// another program. Nothing at all for a piece without notes.
std::string FormatTablatureForOutput(const TabDocument& document);

// A part of the piece in the same shape, for a clipboard: the six labelled
// lines of its columns, or its staves each followed by an empty line, with LF
// line ends.
std::string FormatTablatureRange(const TabDocument& document, const MusicRange& range);

}  // namespace fretix
