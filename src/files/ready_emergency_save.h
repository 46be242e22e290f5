// The emergency save kept ready for a fault's handler, which may neither
// allocate nor wait on a lock that the fault may have left held: the piece
// as the screen last showed it, line by line in the compact form of
// work_file_lines.h, and the names to try, made beforehand by ordinary
// code. There are two versions, so that one is being made while the other
// stays whole for a handler that interrupts the making; a line that no
// write touched since is shared by the two, and a line written is made
// anew into the one of its two strings that the other version does not
// read, from the other's, for the cells written alone. So a key costs the
// cells it wrote, not the piece.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/program_state.h"

namespace fretix {

class ReadyEmergencySave {
 public:
  explicit ReadyEmergencySave(std::string home) : home_(std::move(home)) {}

  // Makes a version anew when the piece (a cell written since), its name
  // or whether it has changes unsaved differ from the last one made. Out of
  // memory, the last version stays.
  void update(const ProgramState& state) noexcept;

  // Writes the last version made, when the piece had changes unsaved then,
  // and tells on standard error what became of it, as the program's own
  // save on its way out tells it. Async-signal-safe.
  void saveAndTell() const noexcept;

 private:
  struct Version {
    // Which of each line's two strings this version reads, and the piece's
    // generation (PieceLog::generation) when it was made.
    std::array<uint8_t, kStringLines> slot{};
    uint64_t madeAt = 0;
    // The names to try, and the file name they were made for.
    std::vector<std::string> names;
    std::string namesFor;
    bool unsaved = false;
  };

  void make(const ProgramState& state, bool unsaved);
  // The lines written since the ready version was made, made anew in
  // `made` cell by cell from the ready version's; false when there is no
  // ready version or the log no longer knows the cells written.
  bool patchLines(const ProgramState& state, int ready, Version& made);

  std::string home_;
  std::array<std::array<std::string, 2>, kStringLines> lines_;
  Version versions_[2];
  // The version a handler takes: -1 while none is made.
  std::atomic<int> ready_{-1};
};

}  // namespace fretix
