// Signals turned into bytes on a pipe, so that the wait for keys wakes up
// for them and they are dealt with in ordinary code, not in a handler.
#pragma once

#include <csignal>
#include <vector>

#include "console/terminal_modes.h"

namespace fretix {

// Signals that ask the program to end.
inline bool IsTermination(int sig) {
  return sig == SIGTERM || sig == SIGHUP || sig == SIGINT || sig == SIGQUIT;
}

class SignalPipe {
 public:
  // Makes the pipe and catches the termination signals, SIGTSTP, SIGCONT and
  // SIGWINCH; `undo` gets the steps that put the old handlers back and close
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

}  // namespace fretix
