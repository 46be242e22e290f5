#include "storage/bounded_lock.h"

#include <sys/select.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace fretix {
namespace {

constexpr long kPauseNs = 5'000'000;

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Every signal blocked for as long as it lives, but during pause(): a signal
// that comes while the lock is tried is then handled inside the pause, which
// it ends, and never slips in between the try and the sleep.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

  // False when a signal was handled during it.
  bool pause(long ns) const {
    const timespec wait{0, ns};
    return pselect(0, nullptr, nullptr, nullptr, &wait, &before_) == 0;
  }

 private:
  sigset_t before_{};
};

}  // namespace

bool TryLockWithin(int fd, int operation, int limitMs, const SystemCalls& sys) {
  const long long deadline = NowNs() + static_cast<long long>(limitMs) * 1'000'000LL;
  const SignalsHeld held;
  while (true) {
    if (sys.flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    const long long left = deadline - NowNs();
    if (left <= 0) {
      errno = EWOULDBLOCK;
      return false;
    }
    if (!held.pause(left < kPauseNs ? static_cast<long>(left) : kPauseNs)) {
      errno = EINTR;
      return false;
    }
  }
}

}  // namespace fretix
