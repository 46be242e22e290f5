// Why a file named on the command line could not be read, for the message
// on standard error: the editor's "*File Not Found*" says less than a user
// at a shell needs to mend it.
#pragma once

#include <string>

namespace fretix {

// What keeps the file `path` from being read as BlockFile reads
// it: "no such file", "cannot be read: " and the system's reason, "is a
// folder, not a file", "is not a plain file", or that it is too large.
// Empty when nothing does, so that what failed was what the file holds.
std::string WhyNotReadable(const std::string& path);

}  // namespace fretix
