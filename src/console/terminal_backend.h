// The backend over a real terminal: the only code that touches the tty.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>

#include "console/backend.h"
#include "console/clock.h"
#include "console/input_decoder.h"
#include "console/renderer.h"
#include "console/terminal_modes.h"
#include "console/terminal_signals.h"

namespace fretix {

// Thrown out of takeKeys() when SIGTERM, SIGHUP, SIGINT or SIGQUIT arrived,
// or as SIGHUP when the terminal went away; main() lets it unwind, which
// restores the terminal, and exits.
struct TerminationRequested : std::runtime_error {
  explicit TerminationRequested(int sig) : std::runtime_error("terminated"), signal(sig) {}
  int signal;
};

class TerminalBackend : public Backend {
 public:
  // Works on the given descriptors; open() needs the input to be a terminal
  // (the tests give it one end of a pty).
  TerminalBackend(int inFd, int outFd);
  ~TerminalBackend() override;  // restores everything that open() changed
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Raw mode, alternate screen, autowrap off, cursor hidden, signal handlers,
  // kitty keyboard query. Throws std::runtime_error when the terminal can't be set up.
  void open();
  // Undoes open(), in reverse order; safe to call twice.
  void close();

  void present(const Screen& screen) override;
  void takeKeys(int timeoutMs, std::deque<KeyEvent>& out) override;

 private:
  void setUpTerminal();
  void queryKeyboardProtocol();
  void pushKittyFlags();
  int limitByDecoder(int waitMs);
  void waitForInput(int waitMs);
  bool readInput();
  void handleSignals();
  void suspend();
  void readSize();
  void repaint();
  bool deliverKeys(std::deque<KeyEvent>& out);

  int in_;
  int out_;
  SteadyClock clock_;
  InputDecoder decoder_;
  Renderer renderer_;
  std::optional<Screen> last_;  // repainted after a resize or a suspension
  bool fits_ = true;            // the terminal is at least 80 x 25
  bool kitty_ = false;          // the kitty keyboard flags are pushed
  int64_t lookedAtMs_ = -1;     // when the terminal's input was last looked at
  SignalPipe signals_;
  // Two lists, undone in this order: the terminal's modes (also dropped and
  // set again around a suspension), then the signal handlers and the pipe.
  UndoList signalUndo_;
  UndoList terminalUndo_;
};

}  // namespace fretix
