/*
 * Sorts incoming presses three ways: a paste replaces the waiting paste, a press matching an
 * active trap marks that trap pending, and the rest join a short buffer as key codes. Handlers run
 * later, from runOnePending, except when a split Alt+key runs them between its two halves.
 * pendingTraps_ must equal the number of pending flags set, so the flag is cleared through
 * dropPending.
 */
#include "console/keyboard.h"

#include "console/input_decoder.h"

namespace fretix {
namespace {

constexpr uint8_t kEscChar = 27;

}  // namespace

void Keyboard::defineTrap(int number, uint8_t modifier, uint8_t scanCode) {
  Trap& t = traps_[number];
  t.defined = true;
  t.modifier = modifier;
  t.scan = scanCode;
}

void Keyboard::setHandler(int number, std::function<void()> handler) {
  traps_[number].handler = std::move(handler);
}

void Keyboard::setState(int number, TrapState state) {
  Trap& t = traps_[number];
  t.state = state;
  if (state == TrapState::Off) dropPending(t);
}

int Keyboard::matchingTrap(const KeyEvent& key) const {
  if (key.ch == 0) {
    // Checked before the modifiers are looked at, so Ctrl+F5 still finds trap 5 (59 + 5 - 1 = 63).
    for (const int n : {1, 2, 5}) {
      if (key.scan == scan::kF1 + n - 1) return n;
    }
  }
  if (key.ctrl || key.alt) return 0;
  // When two definitions fit, the lowest number wins.
  for (int n = 15; n < kTraps; ++n) {
    const Trap& t = traps_[n];
    if (!t.defined || t.scan != key.scan) continue;
    if (t.modifier == kTrapShiftKey) {
      if (key.shift) return n;
      continue;
    }
    const bool extendedWanted = t.modifier == kTrapExtendedKey;
    if (!key.shift && key.extended == extendedWanted) return n;
  }
  return 0;
}

void Keyboard::takeIn(const KeyEvent& key) {
  // The Esc's handler runs before the key is taken in, as between any two
  // presses, so that a key trapped too finds what the Esc left.
  if (splitAlt_ && key.escaped && !key.ctrl) {
    takeIn(CharKey(kEscChar));
    while (runOnePending()) {
    }
    takeIn(WithoutAlt(key));
    return;
  }
  // A split key returned above, so its halves are counted by their own calls.
  ++presses_;
  if (key.paste) {
    paste_ = key.text;
    return;
  }
  const int n = matchingTrap(key);
  if (n != 0 && traps_[n].state != TrapState::Off) {
    Trap& t = traps_[n];
    // Repeated presses before the handler runs merge into one, and the trap is counted once.
    if (!t.pending) ++pendingTraps_;
    t.pending = true;
    return;
  }
  if (buffer_.size() < kBufferKeys) buffer_.push_back(KeyCodeText(key));
}

bool Keyboard::runOnePending() {
  if (pendingTraps_ == 0) return false;
  for (int n = 1; n < kTraps; ++n) {
    Trap& t = traps_[n];
    if (t.state != TrapState::On || !t.pending || t.running || !t.handler) continue;
    // Cleared before the handler runs, so that the same key pressed meanwhile is kept for another
    // run.
    dropPending(t);
    t.state = TrapState::Held;
    t.running = true;
    // The handler may switch traps itself, its own included; whatever it
    // leaves held goes back on, as after any handler.
    struct Finish {
      Trap& trap;
      ~Finish() {
        trap.running = false;
        if (trap.state == TrapState::Held) trap.state = TrapState::On;
      }
    } finish{t};
    t.handler();
    return true;
  }
  return false;
}

std::string Keyboard::takeKey() {
  if (buffer_.empty()) return {};
  std::string key = std::move(buffer_.front());
  buffer_.pop_front();
  return key;
}

std::optional<std::string> Keyboard::takePaste() {
  std::optional<std::string> text = std::move(paste_);
  // Moving from an optional leaves it engaged, so without this an emptied paste would be handed
  // out next time.
  paste_.reset();
  return text;
}

void Keyboard::dropPending(Trap& t) {
  if (t.pending) --pendingTraps_;
  t.pending = false;
}

void Keyboard::reset() {
  // presses_ is not reset, so the count never steps back.
  traps_ = {};
  pendingTraps_ = 0;
  splitAlt_ = false;
  buffer_.clear();
  paste_.reset();
}

}  // namespace fretix
