// What the tests count of the edit history: the changes that can be undone
// and redone, every change recorded since the start (those dropped since
// included), and the room it keeps for the next notes. The program asks none of these, so they live
// here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "piece/edit_history.h"

namespace fretix {

struct HistoryProbe {
  static std::size_t undoable(const EditHistory& h) { return h.done_; }
  static std::size_t redoable(const EditHistory& h) { return h.changes_.size() - h.done_; }
  static uint64_t recorded(const EditHistory& h) { return h.recorded_; }
  // The bytes the history holds between commands for the notes it takes.
  static std::size_t roomKept(const EditHistory& h) {
    return h.notes_.capacity() * sizeof(PieceLog::Note);
  }
};

}  // namespace fretix
