// The console: screen, keyboard and time together, with the poll points at
// which trap handlers run. Everything the program shows or reads passes here.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/backend.h"
#include "console/clock.h"
#include "console/keyboard.h"
#include "console/screen.h"

namespace fretix {

class Console {
 public:
  Console(Backend& backend, Clock& clock) : backend_(backend), clock_(clock) {}

  Screen& screen() { return screen_; }
  Keyboard& keyboard() { return keyboard_; }
  Clock& clock() { return clock_; }

  // Takes in what the backend has and runs the handlers of traps that are on
  // and have a press pending, one at a time, in the order the presses came.
  void pollPoint();

  // The next ordinary key code without waiting, or the empty text.
  std::string pollKey();

  // Sets a trap's state; switching one on is a poll point.
  void switchTrap(int number, TrapState state);

  // Waits up to ms (a negative ms: with no limit), with poll points; ends
  // early as soon as an ordinary key is waiting or a press has arrived since
  // the count `since` (by default, since the wait began).
  void wait(int ms);
  void wait(int ms, uint64_t since);
  uint64_t pressesSoFar() const { return keyboard_.pressesTakenIn(); }

  // Blocks until something arrives from the keyboard, without taking any key;
  // returns at once when an ordinary key is already waiting.
  void awaitInput();

  // Shows the screen as it stands (before the program blocks or ends).
  void present();

  // The text goes to the terminal's clipboard, where it has one.
  void copyToClipboard(std::string_view text) { backend_.copyToClipboard(text); }

  // A step run each time before the screen is shown, so that whatever the
  // user sees has been through it (the emergency save made ready); none
  // when empty.
  void setBeforeShowing(std::function<void()> step) { beforeShowing_ = std::move(step); }

 private:
  void takeInWaiting();

  Backend& backend_;
  Clock& clock_;
  Screen screen_;
  Keyboard keyboard_;
  std::deque<KeyEvent> incoming_;
  std::function<void()> beforeShowing_;
};

}  // namespace fretix
