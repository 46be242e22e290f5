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
    const KeyEvent key = std::move(incoming_.front());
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
  const int64_t deadline = ms < 0 ? -1 : clock_.nowMs() + ms;
  while (true) {
    pollPoint();
    if (keyboard_.pressesTakenIn() != since || keyboard_.hasKey()) return;
    int timeout = -1;
    if (deadline >= 0) {
      const int64_t left = deadline - clock_.nowMs();
      if (left <= 0) return;
      timeout = static_cast<int>(left);
    }
    present();
    backend_.takeKeys(timeout, incoming_);
  }
}

void Console::present() {
  if (beforeShowing_) beforeShowing_();
  backend_.present(screen_);
}

void Console::awaitInput() {
  wait(-1);
}

}  // namespace fretix
