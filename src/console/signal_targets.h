// What the signal handlers share: the one record they reach, and the steps
// that set a signal's handling.
#pragma once

#include <atomic>
#include <csignal>

#include "console/restore_steps.h"
#include "console/terminal_restore.h"

namespace fretix {

// An emergency save of the work, tried after a fault (crash_save.h).
using CrashSaveFunction = void (*)(void* context);

// What the handlers reach.
struct HandlerTargets {
  std::atomic<int> pipeWrite{-1};
  // How many signals have been put on the pipe: compared, without a system
  // call, with the count at an earlier moment to tell whether any came since.
  std::atomic<unsigned> caught{0};
  std::atomic<TerminalRestore*> restore{nullptr};
  std::atomic<CrashSaveFunction> crashSave{nullptr};
  std::atomic<void*> crashSaveContext{nullptr};
};

// The record, in fixed storage from start-up on.
HandlerTargets& SignalTargets() noexcept;

// Faults when the program's own code raised them (a breakpoint, a refused
// system call), requests to end when another process sent them.
inline constexpr int kFaultOrRequest[] = {SIGTRAP, SIGSYS};

// The default action for `sig` from now on.
void SetDefaultAction(int sig) noexcept;

// Handles `sig` as `ours` says; `steps` takes the step that puts the old
// handling back. Throws std::runtime_error when that can't be done.
void CatchSignal(int sig, const struct sigaction& ours, RestoreSteps& steps);

}  // namespace fretix
