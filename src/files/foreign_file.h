// Files that a save of the piece would replace although they hold no work
// file: what the user is asked about before they are lost.
#pragma once

#include <string>

namespace fretix {

// Whether `path` names an existing plain file (a link followed) that the
// work-file reader does not read as records: a text tab, any other
// document, or one that cannot be read to tell. An empty file holds no
// records to lose and counts as a work file. Nothing there, a link that
// leads nowhere, and anything that is no plain file (which the writer
// refuses as it is) are not asked about; only a plain file is opened, and
// it is read no further than the longest file a load takes, so a named pipe
// or a device never holds the program up.
bool HoldsOtherThanAWorkFile(const std::string& path);

}  // namespace fretix
