#include "console/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "console/signal_targets.h"

namespace fretix {
namespace {

// Those of the signals that ask the program to end that have names; the
// real-time ones are numbered from SIGRTMIN, which the C library fixes
// only at run time.
constexpr int kEndingByName[] = {SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,  SIGSTKFLT, SIGIO};

// What the pipe tells the program of, besides the signals that ask it to end.
constexpr int kOfTheTerminal[] = {SIGTSTP, SIGCONT, SIGWINCH};

}  // namespace

extern "C" void OnSignal(int sig) {
  const int savedErrno = errno;
  // Counted before the byte goes, so that one seen on the pipe is counted.
  SignalTargets().caught.fetch_add(1);
  const int fd = SignalTargets().pipeWrite.load();
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(sig);
    // A full pipe drops the byte: plenty of them are waiting already.
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
  }
  errno = savedErrno;
}

bool IsTermination(int sig) {
  for (const int ending : kEndingByName) {
    if (sig == ending) return true;
  }
  for (const int either : kFaultOrRequest) {
    if (sig == either) return true;
  }
  return sig >= SIGRTMIN && sig <= SIGRTMAX;
}

void SignalPipe::install(RestoreSteps& steps) {
  if (SignalTargets().pipeWrite.load() >= 0)
    throw std::runtime_error("the terminal is already open");
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("can't make a pipe");
  read_ = ends[0];
  SignalTargets().pipeWrite.store(ends[1]);
  // Listed first, so undone last: the handlers are gone before the pipe closes.
  steps.add([this, write = ends[1]] {
    SignalTargets().pipeWrite.store(-1);
    ::close(write);
    ::close(read_);
    read_ = -1;
  });
  struct sigaction ours {};
  ours.sa_handler = OnSignal;
  sigemptyset(&ours.sa_mask);
  // Restarted calls keep file reading elsewhere in the program from failing
  // with EINTR; poll() is never restarted, so the key wait still wakes.
  ours.sa_flags = SA_RESTART;
  for (const int sig : kOfTheTerminal) CatchSignal(sig, ours, steps);
  for (const int sig : kEndingByName) CatchSignal(sig, ours, steps);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) CatchSignal(sig, ours, steps);
  // A read of the terminal from the background: the read fails at once
  // (not restarted, which would only send the signal again) instead of
  // stopping the process, and the program gives the terminal back.
  ours.sa_flags = 0;
  CatchSignal(SIGTTIN, ours, steps);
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

void SignalPipe::stopSelf(int sig) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  sigaction(sig, &standard, &ours);
  raise(sig);
  sigaction(sig, &ours, nullptr);
}

}  // namespace fretix
