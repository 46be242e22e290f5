#include "console/terminal_restore.h"

#include <fcntl.h>
#include <termios.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "console/terminal_output.h"

namespace fretix {
namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler reads the record");

}  // namespace

void TerminalRestore::saveLineSettings(int fd, const termios& settings) noexcept {
  haveSettings_.store(false);
  lineFd_ = fd;
  settings_ = settings;
  haveSettings_.store(true);
}

void TerminalRestore::saveOutputFlags(int fd, int flags) noexcept {
  haveFlags_.store(false);
  flagsFd_ = fd;
  flags_ = flags;
  haveFlags_.store(true);
}

void TerminalRestore::addUndo(std::string_view off) {
  const int n = steps_.load();
  const std::size_t begin = n > 0 ? stepEnd_[n - 1] : 0;
  if (n == kMaxSteps || begin + off.size() > kBytes) {
    throw std::length_error("more terminal modes than the record holds");
  }
  std::memcpy(bytes_ + begin, off.data(), off.size());
  stepEnd_[n] = begin + off.size();
  steps_.store(n + 1);
}

void TerminalRestore::play() noexcept {
  // Given back from the background too, on the way out.
  const TerminalStopsHeld held;
  sendUndos();
  // The line settings of a terminal that another job has in the foreground
  // are that job's (the shell sets its own when a job stops): they stay.
  // TCSANOW rather than a drain: a terminal that no longer reads must not
  // keep the program from ending.
  if (haveSettings_.exchange(false) && InForeground(lineFd_, group_)) {
    tcsetattr(lineFd_, TCSANOW, &settings_);
  }
  if (haveFlags_.exchange(false)) fcntl(flagsFd_, F_SETFL, flags_);
}

void TerminalRestore::sendUndos() noexcept {
  const int64_t deadline = SignalSafeNowMs() + kPatienceMs;
  const int all = steps_.load();
  bool dropped = false;
  for (int n = all; n > 0; n = steps_.load()) {
    // Taken off first: a handler that interrupts from here on plays only
    // what is left, and nothing is sent twice.
    steps_.store(n - 1);
    const std::size_t begin = n > 1 ? stepEnd_[n - 2] : 0;
    std::string_view rest(bytes_ + begin, stepEnd_[n - 1] - begin);
    while (true) {
      const WriteResult r = WriteNow(out_, rest);
      if (r == WriteResult::Done) break;
      if (r == WriteResult::Blocked && WritableBefore(out_, deadline)) continue;
      if (r == WriteResult::Gone || dropped) {
        steps_.store(0);
        return;
      }
      // A frame the terminal never took is of no use now; dropping it makes
      // room for what gives the terminal back. The frame may have stopped
      // inside a sequence, which CAN ends, or inside a character, which the
      // blank ends; either lands on the alternate screen, which goes. What
      // was dropped may hold steps already sent and the start of this one,
      // so all of them go again: each only sets a mode, twice does no harm.
      tcflush(out_, TCOFLUSH);
      std::string_view cancel = "\x18 ";
      WriteNow(out_, cancel);
      dropped = true;
      steps_.store(all);
      break;
    }
  }
}

}  // namespace fretix
