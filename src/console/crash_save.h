// A fault gives the terminal back from its handler, tries the emergency
// save, and then ends the program as it would have anyway.
#pragma once

#include "console/signal_targets.h"
#include "console/terminal_restore.h"
#include "console/undo_list.h"

namespace fretix {

// An emergency save of the work (CrashSaveFunction), tried after a fault once the terminal is
// given back. It runs in a process of its own, forked from the faulting
// one, so that whatever the fault left behind (a lock held, memory
// overwritten) can spoil only that process: a save that faults ends alone,
// and one that takes longer than kCrashSaveLimitMs is killed. So it may be
// ordinary code; it is tried once at most.
inline constexpr int kCrashSaveLimitMs = 2000;

// Catches the faults, SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT, and
// SIGTRAP and SIGSYS, which a breakpoint or a refused system call raise in
// the middle of the program's own code just as a fault does (sent by
// another process, they go to the SignalPipe instead, when there is one,
// and ask the program to end like SIGTERM): the handler plays
// `restore`, tries the crash save, and lets the signal take its default
// course, so that the exit status and a core dump stay what they would have
// been. `undo` gets the steps that put the old handlers back.
void CatchFatalSignals(TerminalRestore& restore, UndoList& undo);

// The crash save that a fault tries for as long as the scope lives;
// `context` is handed to it and must outlive the scope.
class CrashSaveScope {
 public:
  CrashSaveScope(CrashSaveFunction save, void* context);
  ~CrashSaveScope();
  CrashSaveScope(const CrashSaveScope&) = delete;
  CrashSaveScope& operator=(const CrashSaveScope&) = delete;
};

// No crash save from now on: for the program's own save on its way out, so
// that a fault inside that save leads to no second one.
void ForgetCrashSave();

// Ends the program by `sig` as if it had never been caught (the default
// action, raised again), so that a parent sees how it ended.
[[noreturn]] void EndBySignal(int sig);

}  // namespace fretix
