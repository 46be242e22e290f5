#include "console/terminal_modes.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace fretix {
namespace {

// How long a terminal that stopped reading may hold up output before it is
// taken as gone; long enough for any terminal that is merely busy.
constexpr int kStallLimitMs = 2000;

bool WaitWritable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  int n;
  do {
    n = poll(&p, 1, kStallLimitMs);
  } while (n < 0 && errno == EINTR);
  return n > 0 && (p.revents & POLLOUT) != 0;
}

}  // namespace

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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitWritable(fd)) return false;
    } else {
      return false;
    }
  }
  return true;
}

void EnterRawMode(int fd, UndoList& undo) {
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
  // TCSANOW rather than a drain: a terminal that no longer reads must not
  // keep the program from ending.
  undo.add([fd, saved] { tcsetattr(fd, TCSANOW, &saved); });
  if (tcsetattr(fd, TCSANOW, &raw) != 0) {
    throw std::runtime_error("can't put the terminal in raw mode");
  }
}

void SetMode(int fd, std::string_view on, std::string_view off, UndoList& undo) {
  undo.add([fd, off = std::string(off)] { WriteAll(fd, off); });
  if (!WriteAll(fd, on)) throw std::runtime_error("can't write to the terminal");
}

}  // namespace fretix
