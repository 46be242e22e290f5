// A file named to be opened as the piece: a work file, or else a text tab,
// which is read into the staves under the work-file name beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/tab_text_reader.h"
#include "piece/tab_document.h"

namespace fretix {

struct OpenedPiece {
  TabDocument document;
  // What CurrentFileName becomes: the work file's own name, or for a text
  // tab a free work-file name beside it, so that a save never goes over the
  // tab or over a file that was there before.
  std::string fileName;
  // For a text tab whose name beside it was taken: that name, the one the
  // user would have expected. Empty otherwise.
  std::string takenName;
  // How the text tab was laid out; nullopt for a work file.
  std::optional<TabText> imported;
};

// Reads the file `name` (code page 437, its extension added) whole. Throws
// FileError ("*File Not Found*") for a file that is missing, unreadable, or
// neither a work file nor a text tab.
OpenedPiece ReadPieceFile(const std::string& name);

// What the user is told when a text tab's piece got another name than the
// one beside it, fitted to the message row; empty when it got that one.
std::string DescribeNaming(const OpenedPiece& piece);

// The name of the work file beside a text file: its extension (or the end of
// the name, when it has none) made ".ftx". A text already named so gets
// ".ftx" behind its whole name, so the two never share a name.
std::string WorkFileNameBeside(std::string_view textName);

// The work-file name for the piece of a text tab: the name beside it where
// nothing of that name exists (a dangling link or a folder is something),
// else the first of NAME-2.ftx, NAME-3.ftx, ... that is free, so that the
// piece's first save makes a file and replaces none.
std::string FreeWorkFileNameBeside(std::string_view textName);

}  // namespace fretix
