#include "console/console.h"

namespace fretix {

void Console::takeInWaiting() {
  // Presses are classified one at a time with the handlers run in between,
  // so that a handler that switches traps sees the presses after it the way
  // the switch intends. A handler may itself reach a poll point and take in
  // further presses from the same queue.
  while (true) {
    while (keyboard_.runOnePending()) {
    }
    if (incoming_.empty()) return;
    const KeyEvent key = incoming_.front();
    incoming_.pop_front();
    keyboard_.takeIn(key);
  }
}

void Console::pollPoint() {
  backend_.takeKeys(0, incoming_);
  takeInWaiting();
}

std::string Console::pollKey() {
  pollPoint();
  return keyboard_.takeKey();
}

void Console::switchTrap(int number, TrapState state) {
  keyboard_.setState(number, state);
  if (state == TrapState::On) pollPoint();
}

void Console::wait(int ms) {
  wait(ms, keyboard_.pressesTakenIn());
}

void Console::wait(int ms, uint64_t since) {
  const int64_t deadline = clock_.nowMs() + ms;
  const uint64_t before = since;
  while (true) {
    pollPoint();
    if (keyboard_.pressesTakenIn() != before || keyboard_.hasKey()) return;
    const int64_t left = deadline - clock_.nowMs();
    if (left <= 0) return;
    backend_.present(screen_);
    backend_.takeKeys(static_cast<int>(left), incoming_);
  }
}

void Console::awaitInput() {
  const uint64_t before = keyboard_.pressesTakenIn();
  while (true) {
    pollPoint();
    if (keyboard_.pressesTakenIn() != before || keyboard_.hasKey()) return;
    backend_.present(screen_);
    backend_.takeKeys(-1, incoming_);
  }
}

}  // namespace fretix
