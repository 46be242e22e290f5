#include "console/restore_steps.h"

namespace fretix {

void RestoreSteps::runAll() noexcept {
  while (!steps_.empty()) {
    // Taken off the list first: a step that fails must not run again.
    const std::function<void()> step = std::move(steps_.back());
    steps_.pop_back();
    try {
      step();
    } catch (...) {
      // The remaining steps still have to run.
    }
  }
}

}  // namespace fretix
