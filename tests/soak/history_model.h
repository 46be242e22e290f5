// A second, naive account of the history, kept beside the program's: every
// piece the session has had, oldest first, as a fingerprint of the whole
// piece. An undo steps back one piece and a redo forward one; any other
// command that leaves a different piece drops what lay ahead and adds it.
// The program's own history keeps changes as the cells they altered; this
// one knows nothing of that, so the two check each other.
//
// A Delete is a change of its own wherever it runs, and the model counts
// the Deletes it types itself, never by the program's tally. A Delete typed
// alone at the idle editor runs before the next command: whatever it did
// to the piece (the music model tells what that must be, with a selection
// or without) is one change, or none when it changed nothing. A Delete
// typed with other keys, or over
// another screen, may run where the session sees nothing between it and
// what comes next, or be held by its trap (which keeps one press) until the
// editor takes keys again: for those the program may record at most one
// change more than the Deletes typed since the last look and the one that
// may still be held, and the pieces in between are unknown here until an
// undo reaches them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/key_event.h"
#include "core/program.h"
#include "piece/tab_document.h"

namespace fretix::soak {

struct HistoryCounts {
  uint64_t undos = 0;  // that changed the piece
  uint64_t redos = 0;
  uint64_t idleUndos = 0;  // with nothing to take back
  uint64_t idleRedos = 0;
  uint64_t deepestUndo = 0;  // the most changes taken back in a row
  uint64_t loneDeletes = 0;  // Deletes seen apart, their effect checked
};

class HistoryModel {
 public:
  // Around every editor cycle: the key it is about to read tells an undo
  // or a redo, and afterwards the piece must be the one this history
  // says. Returns what does not hold, or the empty text.
  std::string beforeCycle(const Program& p);
  std::string afterCycle(const Program& p);
  // A cycle that ended by an exception: whatever it left is a change.
  std::string abandonCycle(const Program& p);
  // At a wait outside a cycle, where a Delete or a restart may have
  // changed the piece. Returns what does not hold, or the empty text.
  std::string look(const Program& p);
  // The presses handed to the program at a wait, after the look there.
  void typed(const Program& p, const std::vector<KeyEvent>& keys);

  const HistoryCounts& counts() const { return counts_; }
  // Between beforeCycle and afterCycle: a wait seen now is one inside a
  // command.
  bool inCycle() const { return inCycle_; }

 private:
  enum class Step { None, Undo, Redo };
  // A Delete typed alone at the idle editor, and the piece it found.
  struct LoneDelete {
    bool due = false;
    TabDocument before{};
    int staff = 0;
    int column = 0;
  };
  std::string observe(const Program& p, bool cycleStarts = false);
  std::string checkLoneDelete(const Program& p, uint64_t made) const;
  std::string checkStep(const Program& p);
  std::string countsDiffer(const Program& p) const;

  // Fingerprints; kUnknown for a piece only passed through.
  std::deque<uint64_t> pieces_;
  uint64_t recorded_ = 0;      // the program's count of changes, as last seen
  uint64_t deletesTyped_ = 0;  // since the last look
  bool deleteHeld_ = false;    // one typed before it may be held still
  bool idleLook_ = false;      // the last look saw the editor idle
  bool keysHeld_ = false;      // a key typed since may be held by its trap
  LoneDelete loneDelete_;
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
