// Where the program tells the history that a change is complete: once
// after every editor command and around every handler that changes cells,
// so that each is one change. The piece notes its own writes meanwhile.
#pragma once

#include "core/program.h"

namespace fretix {

// The piece as it stands is where the history begins. A piece that no file
// named stands provisionally under the name the program started with.
inline void StartHistory(Program& p) {
  if (p.state.Log.name().provisional)
    p.state.Log.setName({p.state.CurrentFileName, true}, p.state.Document);
  p.history.reset(p.state.Document, p.state.Log);
}

inline void RecordChange(Program& p) {
  p.history.close(p.state.Document, p.state.Log);
}

}  // namespace fretix
