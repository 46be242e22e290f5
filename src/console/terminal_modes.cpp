#include "console/terminal_modes.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

namespace fretix {
namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler reads the record");

}  // namespace

bool WritableBefore(int fd, int64_t deadlineMs) noexcept {
  while (true) {
    const int64_t left = deadlineMs - SignalSafeNowMs();
    if (left <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    const int n = poll(&p, 1, static_cast<int>(left));
    if (n > 0) return (p.revents & POLLOUT) != 0;
    if (n == 0 || errno != EINTR) return false;
  }
}

int64_t SignalSafeNowMs() noexcept {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

void UndoList::runAll() noexcept {
  while (!steps_.empty()) {
    // Taken off the list first: a step that fails must not run again.
    const std::function<void()> step = std::move(steps_.back());
    steps_.pop_back();
    try {
      step();
    } catch (...) {
      // The remaining steps still have to run.
    }
  }
}

WriteResult WriteNow(int fd, std::string_view& bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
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

int OpenOutputWithoutBlocking(int fd, UndoList& undo) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const int fresh = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fresh < 0) return -1;
  undo.add([fresh] { ::close(fresh); });
  return fresh;
}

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
  sendUndos();
  // TCSANOW rather than a drain: a terminal that no longer reads must not
  // keep the program from ending.
  if (haveSettings_.exchange(false)) tcsetattr(lineFd_, TCSANOW, &settings_);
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

void EnterRawMode(int fd, TerminalRestore& restore) {
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) throw std::runtime_error("the input is not a terminal");
  termios raw = saved;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  // Output processing can go: the renderer positions the cursor itself and
  // never sends a line feed.
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  restore.saveLineSettings(fd, saved);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) {
    throw std::runtime_error("can't put the terminal in raw mode");
  }
}

void MakeNonBlocking(int fd, TerminalRestore& restore) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) throw std::runtime_error("the output is not a terminal");
  restore.saveOutputFlags(fd, flags);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace fretix
