// The changes made to the piece, for taking them back and making them again.
// Each change keeps only what it altered: the cells it changed, before and
// after, and the name the piece stands under when that changed too. The
// piece notes its own writes (core/piece_log.h); the history takes those
// notes when a command ends, so it needs no copy of the piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "piece/piece_log.h"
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

  // Forgets every change: the piece as it stands, under the log's name, is
  // where it starts. Notes not yet taken are dropped.
  void reset(const TabDocument& piece, PieceLog& log);

  // Closes the change under way: the cells written since the last close
  // that now differ from what they were are one new change (it drops what
  // could be redone), which takes the name along when that differs too. A
  // name changed alone (a save, or a load of what the piece already holds)
  // is no change of the piece: it renames the state the piece is in.
  // Returns whether a change was recorded.
  bool close(const TabDocument& piece, PieceLog& log);

  // Take back the last change, or make again the last one taken back, on
  // the piece (which must be as the history last closed it), and tell the
  // first cell that changed. The log takes the name of the state reached.
  // Nothing to do: nothing changes and the result is empty.
  std::optional<int> undo(TabDocument& piece, PieceLog& log);
  std::optional<int> redo(TabDocument& piece, PieceLog& log);

  std::size_t bytes() const { return bytes_; }

 private:
  // The tests count the changes held and recorded through this, so that
  // the program holds no call that only the tests make
  // (tests/support/history_probe.h).
  friend struct HistoryProbe;

  // One change in one text, so that a note or a mark fits in the text
  // object itself: a byte telling whether the name changed, then the name
  // before and after when it did (each a byte, 1 for a provisional name,
  // and a text), then per changed cell, in increasing order, the index in
  // two bytes and the text before and the text after. Every text is its
  // length (7 bits a byte, the top bit set on every byte but the last)
  // followed by its bytes.
  struct Change {
    std::string data;
    std::size_t bytes() const;
  };

  int apply(const Change& change, bool forward, TabDocument& piece, PieceLog& log);
  void rename(const PieceName& name);
  void replace(std::size_t at, std::string data);
  void dropOldest();
  void forgetUnnamedFiles(PieceLog& log);
  void releaseLargeNotes();

  std::size_t maxChanges_;
  std::size_t maxBytes_;
  PieceName startName_;  // of the state before the oldest change kept
  PieceName name_;       // of the state the piece is in
  std::deque<Change> changes_;
  std::size_t done_ = 0;  // changes_[0, done_) can be undone, the rest redone
  std::size_t bytes_ = 0;
  uint64_t recorded_ = 0;
  // The log is told which files it may forget once it keeps more than this.
  std::size_t filesKept_ = 8;
  // The notes taken, kept between commands up to this many so that a key
  // allocates none.
  static constexpr std::size_t kNotesKept = 256;
  std::vector<PieceLog::Note> notes_;
};

}  // namespace fretix
