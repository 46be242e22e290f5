// Where the default chord chart and chord database of this program are: the
// data folder of its installation, or the project's data/ for the program
// in the build folder it was built in.
#pragma once

#include <string>

namespace fretix {

// The data folder that goes with the program at `executable`, a full path
// with its links resolved: first the installation's (BIN/../share/fretix for
// BIN/fretix), then, for the program in its own build folder, the project's
// data/. Empty when neither is a folder. Only the program's own place
// decides it: nothing a user or a file says.
std::string DataFolderOf(const std::string& executable);

// The same for the running program, which the kernel names; empty where it
// cannot be told.
std::string RunningProgramDataFolder();

}  // namespace fretix
