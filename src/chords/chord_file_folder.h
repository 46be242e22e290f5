// Which folder a chord file is read from.
#pragma once

#include <string>

namespace fretix {

// The current folder (".") when it holds something by the name `file` (a
// file of the user's own, or anything else there, which then reads as it
// reads); otherwise `defaultFolder`, the installation's, when that is not
// empty. A file that is nowhere is looked for in the current folder, so that
// it is reported missing there.
std::string ChordFileFolder(const std::string& defaultFolder, const char* file);

}  // namespace fretix
