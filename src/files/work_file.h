// The work file: one text line per cell that holds something, in the order
// of the cells: a blank, the cell index, blanks up to column 14, the cell's
// text from column 15, CR LF. A piece without notes is a file of 0 bytes.
#pragma once

#include <string>
#include <string_view>

#include "core/tab_document.h"

namespace fretix {

// The bytes of the work file of a document. Every text reads back through
// ParseWorkFile as itself, short of what a text file cannot carry: zero bytes
// and byte 26 are left out, and a text that needs quotes to keep its commas,
// line ends or outer blanks loses any double quote of its own.
std::string FormatWorkFile(const TabDocument& document);
// The same, written over `out`, whose room is kept: a text made anew before
// every frame then costs no allocation once it has room.
void FormatWorkFileInto(const TabDocument& document, std::string& out);

// The document that a work file holds. Throws FileError ("*File Not Found*")
// for a file that is not a work file or was cut short, so that a failed load
// never leaves half a document.
TabDocument ParseWorkFile(std::string_view bytes);

}  // namespace fretix
