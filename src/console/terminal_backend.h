// The backend over a real terminal: the only code that touches the tty.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>

#include "console/backend.h"
#include "console/input_decoder.h"
#include "console/renderer.h"

namespace fretix {

// Thrown out of takeKeys() when SIGTERM, SIGHUP or SIGINT arrived; main()
// lets it unwind, which restores the terminal, and exits.
struct TerminationRequested : std::runtime_error {
  explicit TerminationRequested(int sig) : std::runtime_error("terminated"), signal(sig) {}
  int signal;
};

class TerminalBackend : public Backend {
 public:
  // Works on the given descriptors (a tty, or pipes in tests).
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
  int in_;
  int out_;
  // ... decoder, renderer, saved termios, self-pipe, undo list
};

}  // namespace fretix
