// The program's own temporaries beside a file it replaces: the new copy,
// ".NAME.XXXXXXXX.new", and the second name the old file gets on its way to
// being kept as a previous copy, ".NAME.XXXXXXXX.old" (the same eight hex
// digits). The new copy is locked (flock) for as long as it is written and
// put in place, so that a leftover of a run that was killed is told from a
// copy that another running program is writing at that moment.
#pragma once

#include <string>

#include "storage/system_calls.h"

namespace fretix {

// A new copy, created exclusively and locked.
struct NewTemporary {
  int fd = -1;          // -1 when none could be made
  int error = 0;        // the errno of the failed creation
  std::string path;     // ".NAME.XXXXXXXX.new" in the folder of the target
  std::string oldPath;  // ".NAME.XXXXXXXX.old" beside it, not made here
};

// Makes the new copy for `target` with the mode given (less the umask).
NewTemporary CreateNewTemporary(const std::string& target, mode_t mode, const SystemCalls& sys);

// Removes the temporaries for `target` that runs before this one left
// behind: every new copy that no one holds locked, and every second name
// whose new copy is gone or unlocked.
void RemoveLeftoverTemporaries(const std::string& target, const SystemCalls& sys);

}  // namespace fretix
