// A second, naive account of the history, kept beside the program's: every
// piece the session has had, oldest first, as a fingerprint of the whole
// piece. An undo steps back one piece and a redo forward one; any other
// command that leaves a different piece drops what lay ahead and adds it.
// The program's own history keeps changes as the cells they altered; this
// one knows nothing of that, so the two check each other.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "core/program.h"
#include "core/tab_document.h"

namespace fretix::soak {

struct HistoryCounts {
  uint64_t undos = 0;  // that changed the piece
  uint64_t redos = 0;
  uint64_t idleUndos = 0;  // with nothing to take back
  uint64_t idleRedos = 0;
  uint64_t deepestUndo = 0;  // the most changes taken back in a row
};

class HistoryModel {
 public:
  // Around every editor cycle: the key it is about to read tells an undo
  // or a redo, and afterwards the piece must be the one this history
  // says. Returns what does not hold, or the empty text.
  void beforeCycle(const Program& p);
  std::string afterCycle(const Program& p);
  // A cycle that ended by an exception: whatever it left is a change.
  void abandonCycle(const Program& p);
  // At a wait outside a cycle, where a Delete or a restart may have
  // changed the piece.
  void look(const Program& p);

  const HistoryCounts& counts() const { return counts_; }

 private:
  enum class Step { None, Undo, Redo };
  void observe(const Program& p);
  std::string checkStep(const Program& p);

  std::deque<uint64_t> pieces_;
  std::size_t at_ = 0;  // pieces_[at_] is the piece now
  TabDocument last_{};  // the piece as last seen
  bool started_ = false;
  bool inCycle_ = false;
  Step step_ = Step::None;
  uint64_t drawsBefore_ = 0;
  ScreenPlace cursorBefore_{};
  int viewTopBefore_ = 0;
  uint64_t undoRun_ = 0;
  HistoryCounts counts_;
};

}  // namespace fretix::soak
