// What the piece's own cell writes leave behind, kept as they are made, so
// that nothing needs a copy of the piece to find what changed: the old text
// of each cell written since the history last took them (the change under
// way), the name the piece stands under, whether it differs from the file of
// that name as this program last read or wrote it, and a count that moves
// with every write.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "piece/tab_document.h"

namespace fretix {

// The name a piece stands under. A provisional one is the name the program
// started with for a piece never loaded, saved or erased since: the first
// save names that piece, and every earlier state of it, after itself.
struct PieceName {
  std::string text;
  bool provisional = true;
  bool operator==(const PieceName&) const = default;
};

class PieceLog {
 public:
  struct Note {
    int index;
    TabCell before;
  };

  // Cell index of the piece becomes text. The one way the program changes a
  // cell: the old text is noted for the change under way.
  void write(TabDocument& piece, int index, std::string_view text) {
    put(piece, index, text, true);
  }
  // The same, for the history taking a change back or making it again: no
  // note, as that is no new change.
  void restore(TabDocument& piece, int index, std::string_view text) {
    put(piece, index, text, false);
  }
  // The same, for a piece laid before any history could take it back (the
  // one a run starts with): nothing to note, and a full piece's notes would
  // hold more than the piece.
  void lay(TabDocument& piece, int index, std::string_view text) { put(piece, index, text, false); }

  // The cells written since the last take, each once with the text it had
  // before the first write, in increasing order of cell. They go into the
  // vector given, whose room the log keeps for the next notes in turn, so
  // that a command pays no allocation for its notes.
  void takeNotes(std::vector<Note>& into);

  const PieceName& name() const { return name_; }
  // The piece as it stands is what the file holds now: it was just loaded
  // from there or saved there.
  void fileHolds(const std::string& name);
  // The piece stands under a name that no file holds for it: empty after an
  // erase-all, the free name a text tab comes in under.
  void nameWithoutFile(const std::string& name);
  // A state of the piece taken back or made again stands under its own name.
  void setName(PieceName name, const TabDocument& piece);

  // Whether the piece differs from the file of its name as this program
  // last read or wrote it; a name that no file holds stands for nothing
  // saved, so that only an empty piece has nothing to lose.
  bool unsaved() const;
  // Moves with every cell written, so that a copy made of the piece is
  // known to be current without comparing it.
  uint64_t generation() const { return generation_; }
  // Hands `each` the index of every cell written after the write that
  // made the generation `since`, oldest first (a cell as often as it was
  // written), so that what is made of the piece a part at a time is made
  // anew only for the parts written since; false, handing nothing, when
  // the log no longer knows them all (more than kRecentWrites since, or
  // cells set other than by write).
  template <class Each>
  bool cellsWrittenSince(uint64_t since, Each&& each) const {
    if (since < knownFrom_ || generation_ - since > kRecentWrites) return false;
    for (uint64_t g = since + 1; g <= generation_; ++g) each(int{recent_[g % kRecentWrites]});
    return true;
  }
  static constexpr uint64_t kRecentWrites = 256;
  static_assert(kCells <= 0x10000, "a cell's index fits 16 bits");
  // How many files the log keeps, and keeping only those of the names
  // given (and of the piece's own), as a file that no state of the piece
  // stands under can never be asked about again.
  std::size_t files() const { return files_.size(); }
  template <class Names>
  void keepFiles(const Names& names) {
    std::erase_if(files_, [&](const auto& file) {
      return file.first != name_.text && !names.contains(file.first);
    });
    keepOnlyNeeded();
  }
  // Counts the filled cells anew, after cells were set other than by write
  // (a piece laid before the program ran).
  void recount(const TabDocument& piece);

  // The log is the piece's bookkeeping, not a value the program holds:
  // states alike in every value are alike whatever their logs noted.
  bool operator==(const PieceLog&) const { return true; }

 private:
  // A text a cell held until the write that made the count this.
  struct Held {
    uint64_t until;
    TabCell text;
  };

  void put(TabDocument& piece, int index, std::string_view text, bool noted);
  // What the file of the piece's name holds in the cell that holds text,
  // from the cell's old texts kept.
  const TabCell& fileTextIn(const std::vector<Held>& kept, const TabCell& text) const;
  void keepFileText(int index, const TabCell& cell, std::string_view text);
  void keepOnlyNeeded();

  std::vector<Note> notes_;
  std::bitset<kCells> noted_;
  PieceName name_;
  // For every file this program read or wrote the piece from or to, the
  // count at that moment: the file holds what every cell held then. The
  // old texts of the cells written since, each kept once for all the files
  // before its write, tell what they were; a write that no file came
  // between since the cell's last one keeps nothing.
  std::map<std::string, uint64_t, std::less<>> files_;
  std::unordered_map<int, std::vector<Held>> held_;
  std::size_t heldTexts_ = 0;
  // The old texts kept are sorted out once they come to this many, or to
  // twice as many as the last sorting left.
  static constexpr std::size_t kSortOutFloor = std::size_t{2} * kCells;
  std::size_t sortOutAt_ = kSortOutFloor;
  uint64_t lastFile_ = 0;
  // The file of the piece's name, when there is one, and how many cells
  // differ from it.
  bool named_ = false;
  uint64_t namedAt_ = 0;
  int differing_ = 0;
  int filled_ = 0;
  uint64_t generation_ = 0;
  // The cell of each of the last writes, by its generation; the writes
  // known are those after generation knownFrom_.
  std::array<uint16_t, kRecentWrites> recent_{};
  uint64_t knownFrom_ = 0;
};

}  // namespace fretix
