// A file named to be opened as the piece: a work file, or else a text tab,
// which is read into the staves under the work-file name beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/tab_document.h"
#include "core/tab_text.h"

namespace fretix {

struct OpenedPiece {
  TabDocument document;
  // What CurrentFileName becomes: the work file's own name, or for a text
  // tab the work-file name beside it, so that a save never goes over the tab.
  std::string fileName;
  // How the text tab was laid out; nullopt for a work file.
  std::optional<TabText> imported;
};

// Reads the file `name` (code page 437, its extension added) whole. Throws
// FileError ("*File Not Found*") for a file that is missing, unreadable, or
// neither a work file nor a text tab.
OpenedPiece ReadPieceFile(const std::string& name);

// The name of the work file beside a text file: its extension (or the end of
// the name, when it has none) made ".ftx". A text already named so gets
// ".ftx" behind its whole name, so the two never share a name.
std::string WorkFileNameBeside(std::string_view textName);

}  // namespace fretix
