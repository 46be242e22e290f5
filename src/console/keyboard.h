// The keyboard as the program sees it: the buffer of ordinary key codes and
// the table of key traps that take presses out of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "console/key_event.h"

namespace fretix {

enum class TrapState { Off, On, Held };

// Modifier bytes of a trap definition.
inline constexpr uint8_t kTrapPlainKey = 0;       // no Shift, Ctrl or Alt
inline constexpr uint8_t kTrapExtendedKey = 128;  // cursor block key, no Shift, Ctrl or Alt
inline constexpr uint8_t kTrapShiftKey = 1;       // with Shift alone, either block

class Keyboard {
 public:
  static constexpr int kTraps = 31;  // numbers 1 to 30
  // The PC's keyboard buffer held 15 keys; keys typed past it were lost as
  // they came, and so they are here, which also keeps a paste of any size
  // from piling up in memory.
  static constexpr std::size_t kBufferKeys = 15;

  // Traps 1, 2 and 5 are F1, F2 and F5 with any modifiers and need no definition.
  void defineTrap(int number, uint8_t modifier, uint8_t scanCode);
  void setHandler(int number, std::function<void()> handler);
  // Switching a trap off drops its pending press.
  void setState(int number, TrapState state);

  // Takes one press in: a trap that matches and is not off keeps it as its
  // pending press; otherwise its key code joins the buffer, unless the
  // buffer is full.
  void takeIn(const KeyEvent& key);

  // Runs the handler of one trap that is on and has a pending press, its
  // trap held meanwhile. Returns false when there was none.
  bool runOnePending();

  // The oldest ordinary key code, or the empty text.
  std::string takeKey();
  // A pasted text is no run of keys: it waits on its own, apart from the
  // key buffer, until the editor or a prompt takes it (a newer paste takes
  // its place), so that throwing typed-ahead keys away does not touch it.
  std::optional<std::string> takePaste();
  bool hasKey() const { return !buffer_.empty(); }
  // Counts every press taken in, trapped or not, so a wait can tell that one came.
  uint64_t pressesTakenIn() const { return presses_; }

  // While on, an Alt+key made of an Esc typed quickly before a key comes in
  // as the two keys they were; one sent with Alt held stays whole.
  void splitAltKeys(bool on) { splitAlt_ = on; }

  // Every trap off, undefined and without handler; the buffer empty, no paste.
  void reset();

 private:
  // The tests read the traps, the buffer and the paste without taking
  // anything through this, so that the program holds no call that only the
  // tests make (tests/support/keyboard_probe.h).
  friend struct KeyboardProbe;

  struct Trap {
    bool defined = false;
    uint8_t modifier = 0;
    uint8_t scan = 0;
    TrapState state = TrapState::Off;
    bool pending = false;
    bool running = false;
    std::function<void()> handler;
  };

  int matchingTrap(const KeyEvent& key) const;
  void dropPending(Trap& t);

  std::array<Trap, kTraps> traps_{};
  std::deque<std::string> buffer_;
  std::optional<std::string> paste_;
  uint64_t presses_ = 0;
  // How many traps hold a pending press: every poll point asks, and almost
  // always none does.
  int pendingTraps_ = 0;
  bool splitAlt_ = false;
};

}  // namespace fretix
