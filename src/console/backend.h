// Where key presses come from and where the screen goes: the terminal, or a
// script in the tests.
#pragma once

#include <deque>
#include <string_view>

#include "console/key_event.h"
#include "console/screen.h"

namespace fretix {

// Thrown out of takeKeys() when the user has quit where the program's own
// screen does not show (a terminal too small for it), having answered the
// quit question there: the program ends as after a quit it confirmed.
struct QuitRequested {};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows `screen` (the program is about to block, or to end).
  virtual void present(const Screen& screen) = 0;

  // Appends the key presses that have arrived to `out`. With timeoutMs 0 it
  // only takes what is already there; otherwise it blocks until at least one
  // press arrives or timeoutMs passes (-1: no limit). It may return early
  // with nothing (a signal, a resize), so callers loop.
  virtual void takeKeys(int timeoutMs, std::deque<KeyEvent>& out) = 0;

  // Puts a text on the terminal's clipboard, where it has one.
  virtual void copyToClipboard(std::string_view text) = 0;
};

}  // namespace fretix
