// What the tests read of the keyboard without taking anything from it: a
// trap's state and pending press, whether a paste waits, the next keys. The
// program itself only ever takes these, so they live here, not on Keyboard.
#pragma once

#include <string>

#include "console/keyboard.h"

namespace fretix {

struct KeyboardProbe {
  static TrapState state(const Keyboard& k, int number) { return k.traps_[number].state; }
  static bool pending(const Keyboard& k, int number) { return k.traps_[number].pending; }
  static bool hasPaste(const Keyboard& k) { return k.paste_.has_value(); }
  // The key code takeKey would give n keys from now (0: the next one),
  // left in the buffer; the empty text past its end.
  static std::string keyAt(const Keyboard& k, std::size_t n) {
    return n < k.buffer_.size() ? k.buffer_[n] : std::string{};
  }
};

}  // namespace fretix
