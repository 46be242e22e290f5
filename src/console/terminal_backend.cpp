#include "console/terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "console/cell_look.h"
#include "console/clipboard_sequence.h"
#include "console/crash_save.h"
#include "console/signal_targets.h"
#include "console/terminal_modes.h"
#include "console/terminal_output.h"

namespace fretix {
namespace {

// How long the start waits for the terminal to answer its queries. Terminals
// answer within a few milliseconds, even over ssh; one that doesn't know a
// query ignores it and still answers the device attributes that follow.
constexpr int64_t kQueryLimitMs = 300;

// Input is read this much at a time, so that a flood (a large paste) is
// taken in and dropped in few calls.
constexpr std::size_t kReadChunk = std::size_t{64} * 1024;

constexpr uint64_t Bit(int sig) {
  return uint64_t{1} << sig;
}

}  // namespace

TerminalBackend::TerminalBackend(int inFd, int outFd, ForegroundQuery askForeground)
    : in_(inFd), out_(outFd), askForeground_(askForeground), readBuffer_(kReadChunk) {}

TerminalBackend::~TerminalBackend() {
  close();
}

void TerminalBackend::open() {
  if (!isatty(in_)) throw std::runtime_error("the input is not a terminal");
  signals_.install(restoreSteps_);
  write_ = OpenOutputWithoutBlocking(out_, restoreSteps_);
  sharedOutput_ = write_ < 0;
  if (sharedOutput_) write_ = out_;
  restore_.setOutput(write_);
  CatchFatalSignals(restore_, restoreSteps_);
  // Started in the background (`fretix song &`), it waits as a job that
  // wants its terminal does: stopped, until the shell brings it forward.
  waitForForeground();
  setUpTerminal();
  queryKeyboardProtocol();
  readSize();
}

void TerminalBackend::close() {
  restore_.play();
  restoreSteps_.runAll();
}

void TerminalBackend::setUpTerminal() {
  if (sharedOutput_) MakeNonBlocking(out_, restore_);
  EnterRawMode(in_, restore_);
  // The pen goes back to the terminal's own before the main screen returns.
  switchMode("\x1b[?1049h", "\x1b[0m\x1b[?1049l");
  switchMode("\x1b[?7l", "\x1b[?7h");
  switchMode("\x1b[?25l", "\x1b[?25h");
  // A paste comes marked as one, so that it is laid into the staves whole
  // rather than taken as keys typed ahead.
  switchMode("\x1b[?2004h", "\x1b[?2004l");
  // Kitty keeps a stack of flags for each screen, so they are pushed once the
  // alternate screen is up and popped before it goes.
  if (kitty_) pushKittyFlags();
}

void TerminalBackend::switchMode(std::string_view on, std::string_view off) {
  restore_.addUndo(off);
  send(on);
}

void TerminalBackend::queryKeyboardProtocol() {
  // A terminal with the kitty protocol answers the first query; every
  // terminal answers the second, which ends the wait.
  send("\x1b[?u\x1b[c");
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
  switchMode("\x1b[>1u", "\x1b[<u");
}

void TerminalBackend::present(const Screen& screen) {
  if (!stillInForeground()) {
    renderer_.keep(screen);
    takeBack();
    repaint();
    return;
  }
  renderer_.setBlinkShown(BlinkShownAt(clock_.nowMs()));
  send(renderer_.render(screen));
}

// Sent at once, ahead of the next frame: the terminal takes it whatever
// the screen shows, the size message too.
void TerminalBackend::copyToClipboard(std::string_view text) {
  send(ClipboardSequence(text));
}

void TerminalBackend::send(std::string_view bytes) {
  while (true) {
    switch (WriteNow(write_, bytes)) {
      case WriteResult::Done:
        return;
      case WriteResult::Gone:
        throw TerminationRequested(SIGHUP);
      case WriteResult::Blocked:
        waitUntilWritable();
        break;
    }
  }
}

void TerminalBackend::waitUntilWritable() {
  // As long as the terminal likes: a stalled session may come back. Signals
  // other than those that end the program wait for the next takeKeys().
  pollfd fds[2] = {{write_, POLLOUT, 0}, {signals_.fd(), POLLIN, 0}};
  if (poll(fds, 2, -1) < 0) {
    if (errno == EINTR) return;
    throw std::system_error(errno, std::generic_category(), "poll");
  }
  if (fds[1].revents & POLLIN) collectSignals();
  if (fds[0].revents & (POLLHUP | POLLERR)) throw TerminationRequested(SIGHUP);
}

void TerminalBackend::takeKeys(int timeoutMs, std::deque<KeyEvent>& out) {
  if (signalsWaiting_ != 0) handleSignals();  // they came while a frame waited
  const int64_t now = clock_.nowMs();
  decoder_.tick(now);
  const bool had = deliverKeys(out);
  // Poll points come in bursts (switching the editor's traps on is a dozen),
  // so one that doesn't wait looks at the terminal once a millisecond at
  // most: a key that arrives meanwhile is taken a moment later, which no one
  // can tell from its being typed a moment later. Each look is a system
  // call between a key and its echo.
  if (timeoutMs == 0 && now == lookedAtMs_) return;
  waitForInput(limitByBlink(limitByDecoder(had ? 0 : timeoutMs)));
  // A wait that a key ended has just looked, so the key's own frame goes out
  // without another look first.
  lookedAtMs_ = clock_.nowMs();
  decoder_.tick(lookedAtMs_);
  deliverKeys(out);
}

// While the terminal shows blinking cells, a wait ends when they turn, and
// the frame that follows it (every wait is followed by one) turns them.
int TerminalBackend::limitByBlink(int waitMs) {
  if (!renderer_.blinking()) return waitMs;
  const int left = static_cast<int>(kBlinkHalfMs - clock_.nowMs() % kBlinkHalfMs);
  return waitMs < 0 ? left : std::min(waitMs, left);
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
  foregroundSeen_ = false;  // a new wake-up looks afresh
  pollfd fds[2] = {{in_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
  const int n = poll(fds, 2, waitMs);
  if (n < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
    handleSignals();
    return;
  }
  if (fds[1].revents & POLLIN) {
    // Input seen before a stop may be gone by the time the program goes
    // on (the shell read it), and a read would wait for more: the next
    // look tells.
    handleSignals();
    return;
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    if (!readInput()) throw TerminationRequested(SIGHUP);
  }
}

bool TerminalBackend::readInput() {
  // The wait that just ended says the terminal has input, not whose it is:
  // the shell can have taken the terminal meanwhile without a signal to
  // this process. The read itself tells, at no cost to a key: from the
  // background it fails at once, the kernel sending SIGTTIN, which the
  // signal pipe takes (a call it interrupts is not restarted), and the
  // next look at the pipe gives the terminal back. A read that succeeds
  // was made in the foreground, and stands for the key's frames as a
  // look does.
  const unsigned caught = SignalTargets().caught.load();
  ssize_t n = read(in_, readBuffer_.data(), readBuffer_.size());
  if (n < 0 && errno == EINTR) return true;
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
  if (n < 0 && errno == EIO && !lookAtForeground()) {
    // SIGTTIN held or ignored (or no shell left to stop for): the
    // background read fails instead.
    takeBack();
    return true;
  }
  if (n <= 0) return false;  // end of input or an error: the terminal is gone
  caughtAtLook_ = caught;
  foregroundSeen_ = true;
  decoder_.feed(std::string_view(readBuffer_.data(), static_cast<std::size_t>(n)), clock_.nowMs());
  return true;
}

bool TerminalBackend::lookAtForeground() {
  // Counted first: a signal during the look makes it no look at all.
  caughtAtLook_ = SignalTargets().caught.load();
  foregroundSeen_ = InForeground(in_, group_, askForeground_);
  return foregroundSeen_;
}

bool TerminalBackend::stillInForeground() {
  // One look a wake-up: the look before the read of a key stands for the
  // frames that the key's handling presents. A program moved out of the
  // foreground and back while it runs (stopped by force, then bg) is sent
  // a SIGCONT, after which a frame looks again, even before the signal is
  // taken off the pipe.
  if (foregroundSeen_ && SignalTargets().caught.load() == caughtAtLook_) return true;
  return lookAtForeground();
}

void TerminalBackend::collectSignals() {
  for (const int sig : signals_.drain()) {
    if (IsTermination(sig)) throw TerminationRequested(sig);
    signalsWaiting_ |= Bit(sig);
  }
}

void TerminalBackend::handleSignals() {
  collectSignals();
  if (signalsWaiting_ == 0) return;
  // Stopping and continuing bring more signals, so go on until none is left.
  while (signalsWaiting_ != 0) {
    const bool stop = (signalsWaiting_ & Bit(SIGTSTP)) != 0;
    const bool continued = (signalsWaiting_ & Bit(SIGCONT)) != 0;
    signalsWaiting_ = 0;
    if (stop) {
      suspend();
    } else if (continued || !lookAtForeground()) {
      // Stopped where it could not give the terminal back (SIGSTOP), then
      // continued: meanwhile the shell has set the terminal for itself, and
      // the program may be in the background (`bg`) or not (`fg`).
      takeBack();
    }
    collectSignals();
  }
  repaint();
}

void TerminalBackend::suspend() {
  // The shell gets its terminal back as it was, and on return the program's
  // modes go on again; the screen is repainted from what was last presented.
  restore_.play();
  SignalPipe::stopSelf(SIGTSTP);
  takeBack();
}

void TerminalBackend::takeBack() {
  // The terminal is another job's until the shell gives it back: nothing is
  // drawn on it nor set. Then what a stop that can't be caught (SIGSTOP)
  // left switched on is given back before the modes go on again, so that
  // the line settings kept for the end are the shell's, not our own raw
  // ones. The caller repaints.
  waitForForeground();
  restore_.play();
  setUpTerminal();
}

void TerminalBackend::waitForForeground() {
  // A stopped job that is killed (kill %1) gets SIGTERM and then SIGCONT,
  // and one sent on with bg gets SIGCONT alone. Either way it must not take
  // the terminal from the background: that would stop it again (SIGTTOU)
  // inside the call, and a killed one for good. It ends, or it stops until
  // it is brought to the foreground.
  while (true) {
    collectSignals();
    if (lookAtForeground()) {
      // The SIGCONT that brought it forward needs no second taking back.
      signalsWaiting_ &= ~Bit(SIGCONT);
      return;
    }
    // The stop that the terminal itself gives a job in the background that
    // sets it, which the shell reports as such.
    SignalPipe::stopSelf(SIGTTOU);
    // Continued, SIGCONT is on the pipe already. A job whose shell is gone
    // can't be stopped at all; it waits for its hang-up without spinning.
    pollfd p{signals_.fd(), POLLIN, 0};
    poll(&p, 1, 1000);
  }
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
  if (const Screen* last = renderer_.lastGiven()) present(*last);
}

bool TerminalBackend::deliverKeys(std::deque<KeyEvent>& out) {
  std::deque<KeyEvent>& keys = decoder_.keys();
  if (keys.empty()) return false;  // most poll points find none
  // While only the size message shows, the user can't see what a key would
  // do, so keys go nowhere, but for those that quit.
  if (!fits_) {
    std::deque<KeyEvent> typed;
    typed.swap(keys);
    for (const KeyEvent& key : typed) answerSizeScreen(key);
    return false;
  }
  const bool any = !keys.empty();
  for (const KeyEvent& key : keys) out.push_back(key);
  keys.clear();
  return any;
}

void TerminalBackend::answerSizeScreen(const KeyEvent& key) {
  // As on the main screen: q asks, y or Enter quits, n goes back.
  const std::string code = KeyCodeText(key);
  if (!renderer_.askingQuit()) {
    if (code == "q") showQuitQuestion(true);
    return;
  }
  if (code == "y" || code == "\r") throw QuitRequested();
  if (code == "n") showQuitQuestion(false);
}

void TerminalBackend::showQuitQuestion(bool asking) {
  renderer_.askQuit(asking);
  send(renderer_.sizeMessage());
}

}  // namespace fretix
