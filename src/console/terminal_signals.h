// Signals: those that ask the program to end or that tell it of the
// terminal become bytes on a pipe, so that the wait for keys wakes up for
// them and they are dealt with in ordinary code; a fault gives the terminal
// back from its handler and then ends the program as it would have anyway.
#pragma once

#include <csignal>
#include <vector>

#include "console/terminal_modes.h"

namespace fretix {

// Signals that ask the program to end: every one whose default is to end
// the process, short of the faults below, SIGKILL and SIGSTOP (which no
// program can catch), and SIGPIPE and SIGXFSZ (which the program ignores,
// so that the write fails instead). The real-time signals among them, and
// SIGTRAP and SIGSYS when another process sent them.
bool IsTermination(int sig);

class SignalPipe {
 public:
  // Makes the pipe and catches the signals that ask the program to end,
  // SIGTSTP, SIGCONT and SIGWINCH; `undo` gets the steps that put the old handlers back and close
  // the pipe. Only one SignalPipe can be installed at a time (the handler
  // has a single pipe to write to); throws std::runtime_error otherwise.
  void install(UndoList& undo);

  // The end to poll for reading; -1 before install().
  int fd() const { return read_; }

  // The signals that have arrived since the last call, oldest first.
  std::vector<int> drain();

  // Stops the process the way SIGTSTP would have without our handler, and
  // returns once it is continued.
  static void stopSelf();

 private:
  int read_ = -1;
};

// An emergency save of the work, tried after a fault once the terminal is
// given back. It runs in a process of its own, forked from the faulting
// one, so that whatever the fault left behind (a lock held, memory
// overwritten) can spoil only that process: a save that faults ends alone,
// and one that takes longer than kCrashSaveLimitMs is killed. So it may be
// ordinary code; it is tried once at most.
using CrashSaveFunction = void (*)(void* context);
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
