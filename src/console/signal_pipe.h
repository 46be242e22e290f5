// The signals that ask the program to end or that tell it of the terminal,
// made bytes on a pipe, so that the wait for keys wakes up for them and they
// are dealt with in ordinary code.
#pragma once

#include <vector>

#include "console/restore_steps.h"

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
  // SIGTSTP, SIGCONT, SIGWINCH and SIGTTIN; `steps` takes the steps that
  // put the old handlers back and close the pipe. Only one SignalPipe can
  // be installed at a time (the handler has a single pipe to write to);
  // throws std::runtime_error otherwise.
  void install(RestoreSteps& steps);

  // The end to poll for reading; -1 before install().
  int fd() const { return read_; }

  // The signals that have arrived since the last call, oldest first.
  std::vector<int> drain();

  // Stops the process the way `sig` (SIGTSTP, SIGTTOU) would have without
  // a handler, and returns once it is continued.
  static void stopSelf(int sig);

 private:
  int read_ = -1;
};

// The handler that puts a signal on the pipe; the handler of the faults
// passes on through it a signal that another process sent.
extern "C" void OnSignal(int sig);

}  // namespace fretix
