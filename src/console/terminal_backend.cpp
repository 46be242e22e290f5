#include "console/terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

namespace fretix {
namespace {

// How long the start waits for the terminal to answer its queries. Terminals
// answer within a few milliseconds, even over ssh; one that doesn't know a
// query ignores it and still answers the device attributes that follow.
constexpr int64_t kQueryLimitMs = 300;

}  // namespace

TerminalBackend::TerminalBackend(int inFd, int outFd) : in_(inFd), out_(outFd) {}

TerminalBackend::~TerminalBackend() {
  close();
}

void TerminalBackend::open() {
  if (!isatty(in_)) throw std::runtime_error("the input is not a terminal");
  signals_.install(signalUndo_);
  setUpTerminal();
  queryKeyboardProtocol();
  readSize();
}

void TerminalBackend::close() {
  terminalUndo_.runAll();
  signalUndo_.runAll();
}

void TerminalBackend::setUpTerminal() {
  EnterRawMode(in_, terminalUndo_);
  // The pen goes back to the terminal's own before the main screen returns.
  SetMode(out_, "\x1b[?1049h", "\x1b[0m\x1b[?1049l", terminalUndo_);
  SetMode(out_, "\x1b[?7l", "\x1b[?7h", terminalUndo_);
  SetMode(out_, "\x1b[?25l", "\x1b[?25h", terminalUndo_);
  // Kitty keeps a stack of flags for each screen, so they are pushed once the
  // alternate screen is up and popped before it goes.
  if (kitty_) pushKittyFlags();
}

void TerminalBackend::queryKeyboardProtocol() {
  // A terminal with the kitty protocol answers the first query; every
  // terminal answers the second, which ends the wait.
  if (!WriteAll(out_, "\x1b[?u\x1b[c")) throw std::runtime_error("can't write to the terminal");
  const int64_t deadline = clock_.nowMs() + kQueryLimitMs;
  while (!decoder_.sawDeviceAttributes()) {
    const int64_t left = deadline - clock_.nowMs();
    if (left <= 0) break;
    pollfd p{in_, POLLIN, 0};
    const int n = poll(&p, 1, static_cast<int>(left));
    if (n > 0 && !readInput()) throw TerminationRequested(SIGHUP);
  }
  // Keys typed meanwhile stay in the decoder for the first takeKeys().
  if (decoder_.sawKittyReply()) {
    kitty_ = true;
    decoder_.setKittyMode(true);
    pushKittyFlags();
  }
}

void TerminalBackend::pushKittyFlags() {
  // Flag 1: escape codes that tell every key apart, Esc included.
  SetMode(out_, "\x1b[>1u", "\x1b[<u", terminalUndo_);
}

void TerminalBackend::present(const Screen& screen) {
  last_ = screen;
  const std::string bytes = renderer_.render(screen);
  if (!WriteAll(out_, bytes)) throw std::runtime_error("can't write to the terminal");
}

void TerminalBackend::takeKeys(int timeoutMs, std::deque<KeyEvent>& out) {
  const int64_t now = clock_.nowMs();
  decoder_.tick(now);
  const bool had = deliverKeys(out);
  // Poll points come in bursts (switching the editor's traps on is a dozen),
  // so one that doesn't wait looks at the terminal once a millisecond at
  // most: a key that arrives meanwhile is taken a moment later, which no one
  // can tell from its being typed a moment later. Each look is a system
  // call between a key and its echo.
  if (timeoutMs == 0 && now == lookedAtMs_) return;
  waitForInput(limitByDecoder(had ? 0 : timeoutMs));
  // A wait that a key ended has just looked, so the key's own frame goes out
  // without another look first.
  lookedAtMs_ = clock_.nowMs();
  decoder_.tick(lookedAtMs_);
  deliverKeys(out);
}

int TerminalBackend::limitByDecoder(int waitMs) {
  const int64_t deadline = decoder_.deadline();
  if (deadline < 0) return waitMs;
  // At least a millisecond: the decoder was just ticked, and a deadline that
  // is due now must not turn the wait into a spin.
  const int64_t left = std::clamp<int64_t>(deadline - clock_.nowMs(), 1, 60000);
  return waitMs < 0 ? static_cast<int>(left) : std::min(waitMs, static_cast<int>(left));
}

void TerminalBackend::waitForInput(int waitMs) {
  pollfd fds[2] = {{in_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
  const int n = poll(fds, 2, waitMs);
  if (n < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
    handleSignals();
    return;
  }
  if (fds[1].revents & POLLIN) handleSignals();
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    if (!readInput()) throw TerminationRequested(SIGHUP);
  }
}

bool TerminalBackend::readInput() {
  char buf[4096];
  ssize_t n;
  do {
    n = read(in_, buf, sizeof buf);
  } while (n < 0 && errno == EINTR);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
  if (n <= 0) return false;  // end of input or an error: the terminal is gone
  decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), clock_.nowMs());
  return true;
}

void TerminalBackend::handleSignals() {
  bool changed = false;
  // Stopping and continuing bring more signals, so read until none is left.
  for (std::vector<int> sigs = signals_.drain(); !sigs.empty(); sigs = signals_.drain()) {
    for (const int sig : sigs) {
      if (IsTermination(sig)) throw TerminationRequested(sig);
    }
    if (std::find(sigs.begin(), sigs.end(), SIGTSTP) != sigs.end()) suspend();
    changed = true;
  }
  if (changed) repaint();
}

void TerminalBackend::suspend() {
  // The shell gets its terminal back as it was, and on return the program's
  // modes go on again; the screen is repainted from what was last presented.
  terminalUndo_.runAll();
  SignalPipe::stopSelf();
  setUpTerminal();
}

void TerminalBackend::readSize() {
  winsize ws{};
  if (ioctl(out_, TIOCGWINSZ, &ws) != 0 && ioctl(in_, TIOCGWINSZ, &ws) != 0) {
    renderer_.invalidate();
    return;
  }
  if (ws.ws_row == 0 || ws.ws_col == 0) {
    // A terminal that doesn't know its size: assume the PC's.
    ws.ws_row = Screen::kRows;
    ws.ws_col = Screen::kCols;
  }
  fits_ = ws.ws_row >= Screen::kRows && ws.ws_col >= Screen::kCols;
  renderer_.resize(ws.ws_row, ws.ws_col);
}

void TerminalBackend::repaint() {
  readSize();
  if (last_) present(*last_);
}

bool TerminalBackend::deliverKeys(std::deque<KeyEvent>& out) {
  std::deque<KeyEvent>& keys = decoder_.keys();
  // While only the size message shows, the user can't see what a key would
  // do, so keys go nowhere.
  if (!fits_) keys.clear();
  const bool any = !keys.empty();
  for (const KeyEvent& key : keys) out.push_back(key);
  keys.clear();
  return any;
}

}  // namespace fretix
