// The changes made to the piece, for taking them back and making them again.
// Each change keeps only what it altered: the cells it changed, before and
// after, and the file name when it changed that too. The history keeps its
// own copy of the piece as it last saw it, so that whatever a command did
// is found by comparing, and the commands need not report to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "piece/tab_document.h"

namespace fretix {

class EditHistory {
 public:
  // The oldest changes go first once the history holds this many, or
  // this many bytes.
  static constexpr std::size_t kMaxChanges = 10000;
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

  explicit EditHistory(std::size_t maxChanges = kMaxChanges, std::size_t maxBytes = kMaxBytes)
      : maxChanges_(maxChanges), maxBytes_(maxBytes) {}

  // Forgets every change: the piece and name given are where it starts.
  void reset(const TabDocument& piece, const std::string& name);

  // What the piece and name have become since the last look. When cells
  // differ, that is one new change (it drops what could be redone), which
  // takes the name along when it differs too; a name changed alone (a save
  // under a new name) is no change of the piece and is only noted.
  // Returns whether a change was recorded.
  bool record(const TabDocument& piece, const std::string& name);

  // Take back the last change, or make again the last one taken back, on
  // the piece and name (which must be as the history last saw them), and
  // tell the first cell that changed. Nothing to do: nothing changes and
  // the result is empty.
  std::optional<int> undo(TabDocument& piece, std::string& name);
  std::optional<int> redo(TabDocument& piece, std::string& name);

  std::size_t undoable() const { return done_; }
  std::size_t redoable() const { return changes_.size() - done_; }
  std::size_t bytes() const { return bytes_; }
  // Every change recorded since the start, those dropped since included.
  uint64_t recorded() const { return recorded_; }

 private:
  // One change in one text, so that a note or a mark fits in the text
  // object itself: a byte telling whether the name changed, then the name
  // before and after when it did, then per changed cell, in increasing
  // order, the index in two bytes and the text before and the text after.
  // Every text is its length (7 bits a byte, the top bit set on every byte
  // but the last) followed by its bytes.
  struct Change {
    std::string data;
    std::size_t bytes() const;
  };

  int apply(const Change& change, bool forward, TabDocument& piece, std::string& name);
  void dropOldest();

  std::size_t maxChanges_;
  std::size_t maxBytes_;
  TabDocument seen_{};
  std::string seenName_;
  std::deque<Change> changes_;
  std::size_t done_ = 0;  // changes_[0, done_) can be undone, the rest redone
  std::size_t bytes_ = 0;
  uint64_t recorded_ = 0;
};

}  // namespace fretix
