#include "console/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace fretix {
namespace {

// The write end of the signal pipe, for the handler. This is the program's
// only global: a signal handler can reach nothing else.
volatile sig_atomic_t gSignalPipeWrite = -1;

extern "C" void OnSignal(int sig) {
  const int savedErrno = errno;
  const int fd = gSignalPipeWrite;
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(sig);
    // A full pipe drops the byte: plenty of them are waiting already.
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
  }
  errno = savedErrno;
}

constexpr int kCaught[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

void CatchSignal(int sig, UndoList& undo) {
  struct sigaction ours {};
  ours.sa_handler = OnSignal;
  sigemptyset(&ours.sa_mask);
  // Restarted calls keep file reading elsewhere in the program from failing
  // with EINTR; poll() is never restarted, so the key wait still wakes.
  ours.sa_flags = SA_RESTART;
  struct sigaction old {};
  if (sigaction(sig, &ours, &old) != 0) throw std::runtime_error("can't install a signal handler");
  undo.add([sig, old] { sigaction(sig, &old, nullptr); });
}

}  // namespace

void SignalPipe::install(UndoList& undo) {
  if (gSignalPipeWrite >= 0) throw std::runtime_error("the terminal is already open");
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("can't make a pipe");
  read_ = ends[0];
  gSignalPipeWrite = ends[1];
  // Listed first, so undone last: the handlers are gone before the pipe closes.
  undo.add([this, write = ends[1]] {
    gSignalPipeWrite = -1;
    ::close(write);
    ::close(read_);
    read_ = -1;
  });
  for (const int sig : kCaught) CatchSignal(sig, undo);
}

std::vector<int> SignalPipe::drain() {
  std::vector<int> sigs;
  if (read_ < 0) return sigs;
  unsigned char buf[64];
  while (true) {
    const ssize_t n = read(read_, buf, sizeof buf);
    if (n > 0) {
      sigs.insert(sigs.end(), buf, buf + n);
    } else if (!(n < 0 && errno == EINTR)) {
      return sigs;
    }
  }
}

void SignalPipe::stopSelf() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &standard, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace fretix
