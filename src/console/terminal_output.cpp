/*
 * Writes to a non-blocking terminal in turns: WriteNow sends until the terminal is full, then the
 * caller waits, as with WritableBefore, and calls again with what is left.
 */
#include "console/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace fretix {

bool WritableBefore(int fd, int64_t deadlineMs) noexcept {
  while (true) {
    // Taken afresh each round, so that interruptions don't lengthen the wait: with 300 ms to go
    // and a signal after 200, the next poll() gets 100.
    const int64_t left = deadlineMs - SignalSafeNowMs();
    if (left <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    const int n = poll(&p, 1, static_cast<int>(left));
    // A hang-up or error wakes poll() too, but without POLLOUT it doesn't count as writable.
    if (n > 0) return (p.revents & POLLOUT) != 0;
    if (n == 0 || errno != EINTR) return false;
  }
}

int64_t SignalSafeNowMs() noexcept {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

WriteResult WriteNow(int fd, std::string_view& bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      // The view is the caller's, so after Blocked it holds just the unsent part.
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return WriteResult::Blocked;
    } else {
      return WriteResult::Gone;  // EIO or EPIPE: nobody is on the other side
    }
  }
  return WriteResult::Done;
}

bool InForeground(int fd, pid_t group, ForegroundQuery ask) noexcept {
  const pid_t foreground = ask(fd);
  return foreground < 0 || foreground == group;
}

TerminalStopsHeld::TerminalStopsHeld() noexcept {
  sigset_t terminalStop;
  sigemptyset(&terminalStop);
  sigaddset(&terminalStop, SIGTTOU);
  sigprocmask(SIG_BLOCK, &terminalStop, &was_);
}

TerminalStopsHeld::~TerminalStopsHeld() {
  // The whole former mask returns, so a SIGTTOU that was already blocked stays blocked.
  sigprocmask(SIG_SETMASK, &was_, nullptr);
}

int OpenOutputWithoutBlocking(int fd, RestoreSteps& steps) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const int fresh = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fresh < 0) return -1;
  steps.add([fresh] { ::close(fresh); });
  return fresh;
}

}  // namespace fretix
