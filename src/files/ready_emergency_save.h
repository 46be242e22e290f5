// The emergency save kept ready for a fault's handler, which may neither
// allocate nor wait on a lock that the fault may have left held: the bytes
// and names of the piece as the screen last showed it, made beforehand by
// ordinary code. There are two plans, so that one is being made anew while
// the other stays whole for a handler that interrupts the making.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/program_state.h"
#include "files/emergency_save.h"

namespace fretix {

class ReadyEmergencySave {
 public:
  explicit ReadyEmergencySave(std::string home) : home_(std::move(home)) {}

  // Makes the plan anew when the piece (a cell written since), its name or
  // whether it has changes unsaved differ from the last one made. Out of memory, the last plan
  // stays.
  void update(const ProgramState& state) noexcept;

  // Writes the last plan made, when the piece had changes unsaved then,
  // and tells on standard error what became of it, as the program's own
  // save on its way out tells it. Async-signal-safe.
  void saveAndTell() const noexcept;

 private:
  struct Plan {
    EmergencySavePlan save;
    bool unsaved = false;
  };

  void makePlan(const ProgramState& state);

  std::string home_;
  Plan plans_[2];
  // The plan a handler takes: -1 while none is made.
  std::atomic<int> ready_{-1};
  // What the ready plan was made from: the piece as its log counted its
  // writes then, so that a piece unchanged costs no comparing, and its name.
  uint64_t generation_ = 0;
  std::string name_;
};

}  // namespace fretix
