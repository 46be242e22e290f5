// The piece the program starts with when a work file is named on its
// command line.
#pragma once

#include <memory>
#include <string>

#include "core/program_state.h"

namespace fretix {

// The start-up state holding the work file `typed` (code page 437, as if
// typed at the load prompt, the default extension added) as the current
// file. A name that does not exist yet (or a link to a file that does not)
// gives an empty piece under that name, for the first save to create. A
// text tab is read into the staves, a free work-file name beside it the
// current file, and `importReport` (when given) told how it was laid out.
// Throws FileError for anything else that exists, so that it is never saved
// over. The state is half a megabyte: it is built where it stays, never on
// the stack.
std::unique_ptr<ProgramState> StartingState(const std::string& typed,
                                            std::string* importReport = nullptr);

}  // namespace fretix
