#include "files/ready_emergency_save.h"

#include <climits>
#include <cstring>

#include "console/standard_error.h"

namespace fretix {

static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");

void ReadyEmergencySave::update(const ProgramState& state) noexcept {
  const int ready = ready_.load();
  if (ready >= 0 && plans_[ready].unsaved == HasUnsavedChanges(state) &&
      name_ == state.CurrentFileName && generation_ == state.Log.generation()) {
    return;
  }
  try {
    makePlan(state);
  } catch (...) {
    // The plan made before still stands for the handler.
  }
}

void ReadyEmergencySave::makePlan(const ProgramState& state) {
  const int spare = ready_.load() == 0 ? 1 : 0;
  Plan& plan = plans_[spare];
  plan.unsaved = HasUnsavedChanges(state);
  if (plan.unsaved) {
    PlanEmergencySave(state, home_, plan.save);
  } else {
    plan.save = EmergencySavePlan{};
  }
  generation_ = state.Log.generation();
  name_ = state.CurrentFileName;
  ready_.store(spare);
}

void ReadyEmergencySave::saveAndTell() const noexcept {
  const int ready = ready_.load();
  if (ready < 0 || !plans_[ready].unsaved) return;
  char written[PATH_MAX];
  const int why = WriteEmergencySave(plans_[ready].save, written, sizeof written);
  if (why == 0) {
    TellFromSignalHandler({"fretix: unsaved work saved to ", written});
  } else {
    const char* reason = strerrordesc_np(why);
    TellFromSignalHandler({"fretix: unsaved work lost: no file could be written for it (",
                           reason != nullptr ? reason : "unknown error", ")"});
  }
}

}  // namespace fretix
