// What the program does from its command line without starting the editor:
// a text tab written as a new work file, and a work file printed as text
// tablature.
#pragma once

#include <string>

namespace fretix {

struct ToolResult {
  int status = 0;
  std::string output;  // for standard output
  std::string report;  // for standard error: one line (without its line end), or nothing
};

// --import TEXT [WORK]: reads the text tab `text` and writes it as the new
// work file `work` (".ftx" added to a name without a dot; the name beside
// `text` when empty). Refused, with nothing written and a message that tells
// why, when `text` is missing, cannot be read, holds no six-string tab or
// needs more memory than there is, or when `work` exists.
ToolResult ImportTextTab(const std::string& text, const std::string& work);

// --tab WORK: the piece of the work file `work` (".ftx" added to a name
// without a dot) as text tablature, from the first staff through the last
// one with a note, LF line ends. A file that is missing, cannot be read or
// holds no work file each fail with a message of their own.
ToolResult PrintTextTab(const std::string& work);

}  // namespace fretix
