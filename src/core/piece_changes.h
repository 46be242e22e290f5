// Where the program tells the history what the piece has become: once
// after every editor command and around every handler that changes cells,
// so that each is one change.
#pragma once

#include "core/program.h"

namespace fretix {

// The piece as it stands is where the history begins.
inline void StartHistory(Program& p) {
  p.history.reset(p.state.Document, p.state.CurrentFileName);
}

inline void RecordChange(Program& p) {
  p.history.record(p.state.Document, p.state.CurrentFileName);
}

}  // namespace fretix
