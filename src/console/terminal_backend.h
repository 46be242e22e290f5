// The backend over a real terminal: the only code that touches the tty.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/clock.h"
#include "console/input_decoder.h"
#include "console/renderer.h"
#include "console/restore_steps.h"
#include "console/signal_pipe.h"
#include "console/terminal_output.h"
#include "console/terminal_restore.h"

namespace fretix {

// Thrown out of takeKeys() and present() when a signal that asks the
// program to end arrived (IsTermination), or as SIGHUP when the terminal
// went away; main() lets it unwind, which restores the terminal, and then
// ends by the signal.
struct TerminationRequested : std::runtime_error {
  explicit TerminationRequested(int sig) : std::runtime_error("terminated"), signal(sig) {}
  int signal;
};

class TerminalBackend : public Backend {
 public:
  // Works on the given descriptors; open() needs the input to be a terminal
  // (the tests give it one end of a pty). `askForeground` tells which group
  // has the terminal (the tests count its calls).
  TerminalBackend(int inFd, int outFd, ForegroundQuery askForeground = tcgetpgrp);
  ~TerminalBackend() override;  // restores everything that open() changed
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Raw mode, alternate screen, autowrap off, cursor hidden, signal handlers,
  // kitty keyboard query. Throws std::runtime_error when the terminal can't be set up.
  void open();
  // Undoes open(), in reverse order; safe to call twice.
  void close();

  // Whatever the terminal does, present() returns only once it has taken
  // the frame, or throws TerminationRequested: a terminal that stops reading
  // holds it, but a signal to end still ends it.
  void present(const Screen& screen) override;
  // Below 80 x 25 the keys go to the size message instead, which quits on
  // `q` and a yes (QuitRequested).
  void takeKeys(int timeoutMs, std::deque<KeyEvent>& out) override;
  void copyToClipboard(std::string_view text) override;

 private:
  void setUpTerminal();
  void switchMode(std::string_view on, std::string_view off);
  void queryKeyboardProtocol();
  void pushKittyFlags();
  void send(std::string_view bytes);
  void waitUntilWritable();
  int limitByBlink(int waitMs);
  int limitByDecoder(int waitMs);
  void waitForInput(int waitMs);
  bool readInput();
  bool lookAtForeground();
  bool stillInForeground();
  void collectSignals();
  void handleSignals();
  void suspend();
  void takeBack();
  void waitForForeground();
  void readSize();
  void repaint();
  bool deliverKeys(std::deque<KeyEvent>& out);
  void answerSizeScreen(const KeyEvent& key);
  void showQuitQuestion(bool asking);

  int in_;
  int out_;
  const pid_t group_ = getpgrp();  // the program's own, for all its run
  ForegroundQuery askForeground_;
  // The last look at the terminal found the program in the foreground, with
  // this many signals caught by then. It stands until the next wait for
  // input or the next signal.
  bool foregroundSeen_ = false;
  unsigned caughtAtLook_ = 0;
  int write_ = -1;  // the terminal opened afresh for writes that never block
  // The terminal could not be opened afresh, so `out_` itself is made
  // non-blocking while the program has the terminal.
  bool sharedOutput_ = false;
  SteadyClock clock_;
  InputDecoder decoder_;
  std::vector<char> readBuffer_;
  Renderer renderer_;
  bool fits_ = true;         // the terminal is at least 80 x 25
  bool kitty_ = false;       // the kitty keyboard flags are pushed
  int64_t lookedAtMs_ = -1;  // when the terminal's input was last looked at
  SignalPipe signals_;
  // Signals taken off the pipe and not yet dealt with, one bit each.
  uint64_t signalsWaiting_ = 0;
  // Undone in this order: the terminal's modes (also given back and set
  // again around a suspension), then the handlers, the output and the pipe.
  TerminalRestore restore_{group_};
  RestoreSteps restoreSteps_;
};

}  // namespace fretix
