#include "console/signal_targets.h"

#include <stdexcept>

namespace fretix {
namespace {

static_assert(std::atomic<unsigned>::is_always_lock_free &&
                  std::atomic<TerminalRestore*>::is_always_lock_free &&
                  std::atomic<CrashSaveFunction>::is_always_lock_free &&
                  std::atomic<void*>::is_always_lock_free,
              "read by signal handlers");

// A signal handler can reach nothing but globals: this is the program's
// only one, constant-initialized so that no handler waits on its making.
HandlerTargets gTargets;

}  // namespace

HandlerTargets& SignalTargets() noexcept {
  return gTargets;
}

void SetDefaultAction(int sig) noexcept {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(sig, &standard, nullptr);
}

void CatchSignal(int sig, const struct sigaction& ours, RestoreSteps& steps) {
  struct sigaction old {};
  if (sigaction(sig, &ours, &old) != 0) throw std::runtime_error("can't install a signal handler");
  steps.add([sig, old] { sigaction(sig, &old, nullptr); });
}

}  // namespace fretix
