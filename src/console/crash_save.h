// A fault gives the terminal back from its handler, tries the emergency
// save, and then ends the program as it would have anyway.
#pragma once

#include "console/restore_steps.h"
#include "console/signal_targets.h"
#include "console/terminal_restore.h"

namespace fretix {

// An emergency save of the work (CrashSaveFunction), tried after a fault once the terminal is
// given back. It runs in a process of its own, forked from the faulting
// one, so that whatever the fault left behind (memory overwritten) can
// spoil only that process: a save that faults ends alone, and one that
// takes longer than kCrashSaveLimitMs is killed. It must still be
// async-signal-safe, allocating nothing: the fault may have come in the
// middle of the allocator, whose locks and lists the child inherits as
// they were. It is tried once at most, with every other signal held.
inline constexpr int kCrashSaveLimitMs = 2000;

// Catches the faults, SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT, and
// SIGTRAP and SIGSYS, which a breakpoint or a refused system call raise in
// the middle of the program's own code just as a fault does (sent by
// another process, they go to the SignalPipe instead, when there is one,
// and ask the program to end like SIGTERM): the handler plays
// `restore`, tries the crash save, and lets the signal take its default
// course, so that the exit status and a core dump stay what they would have
// been. `steps` takes the steps that put the old handlers back.
void CatchFatalSignals(TerminalRestore& restore, RestoreSteps& steps);

// The crash save that a fault tries for as long as the scope lives;
// `context` is handed to it and must outlive the scope.
class CrashSaveScope {
 public:
  CrashSaveScope(CrashSaveFunction save, void* context);
  ~CrashSaveScope();
  CrashSaveScope(const CrashSaveScope&) = delete;
  CrashSaveScope& operator=(const CrashSaveScope&) = delete;
};

// No crash save from now on.
void ForgetCrashSave();

// For the program's own save on its way out: no crash save from now on,
// and every signal that can be held waits until the program ends (by
// EndBySignal, which lets in its own alone), so that a second signal, a
// fault sent by another process included, neither cuts the save short nor
// ends the program before it is told.
void HoldSignalsForTheLastSave() noexcept;

// Ends the program by `sig` as if it had never been caught (the default
// action, raised again), so that a parent sees how it ended.
[[noreturn]] void EndBySignal(int sig);

}  // namespace fretix
