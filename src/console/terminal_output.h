// Writing to the terminal without ever waiting on it, by calls a signal
// handler may make, and the descriptor that such writes go through.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string_view>

#include "console/restore_steps.h"

namespace fretix {

// Milliseconds of the monotonic clock, by a call that a signal handler may make.
int64_t SignalSafeNowMs() noexcept;

enum class WriteResult {
  Done,     // every byte went
  Blocked,  // the terminal takes no more for now: it is not reading
  Gone,     // the terminal has hung up
};

// Writes what the terminal takes of `bytes` without waiting for it (on a
// non-blocking descriptor) and drops that much from the front. Uses only
// calls that are safe in a signal handler.
WriteResult WriteNow(int fd, std::string_view& bytes) noexcept;

// Whether `fd` takes bytes again before the monotonic clock reaches
// `deadlineMs`. Uses only calls that are safe in a signal handler.
bool WritableBefore(int fd, int64_t deadlineMs) noexcept;

// Which process group has the terminal that `fd` is open on in the
// foreground, or -1 (tcgetpgrp).
using ForegroundQuery = pid_t (*)(int fd);

// Whether `group`, this process's, is the foreground of the terminal that
// `fd` is open on, so that it may draw on it and set its modes; also when
// `fd` is no controlling terminal of ours, which has no foreground to
// compare with. The group is taken once, at the start: the program never
// moves itself to another, and no other process can move it once it runs.
// Uses only calls that are safe in a signal handler.
bool InForeground(int fd, pid_t group, ForegroundQuery ask = tcgetpgrp) noexcept;

// Holds SIGTTOU back while it lives. Let through, it stops a job in the
// background that sets its terminal, or writes to one that stops such
// writes (stty tostop), inside the call, and again each time the job is
// continued, so that a killed job would never end; held back, the call goes
// through. Made and ended by calls a signal handler may make.
class TerminalStopsHeld {
 public:
  TerminalStopsHeld() noexcept;
  ~TerminalStopsHeld();
  TerminalStopsHeld(const TerminalStopsHeld&) = delete;
  TerminalStopsHeld& operator=(const TerminalStopsHeld&) = delete;

 private:
  sigset_t was_{};
};

// A descriptor for writing to the terminal that `fd` is open on, one that
// never blocks, so that a terminal that stops reading can't hold the
// program where a signal doesn't reach it. The terminal is opened afresh
// rather than `fd` switched to non-blocking, because `fd` shares its flags
// with the shell. -1 when it can't be opened afresh (a terminal owned by
// another user); `steps` takes the step that closes it.
int OpenOutputWithoutBlocking(int fd, RestoreSteps& steps);

}  // namespace fretix
