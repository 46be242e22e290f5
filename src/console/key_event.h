// One key press as the keyboard layer sees it, before it becomes a key code.
#pragma once

#include <cstdint>
#include <string>

namespace fretix {

// PC scan codes of the keys the program names.
namespace scan {
inline constexpr uint8_t kEsc = 1;
inline constexpr uint8_t kBackspace = 14;
inline constexpr uint8_t kTab = 15;
inline constexpr uint8_t kEnter = 28;
inline constexpr uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr uint8_t kF2 = 60;
inline constexpr uint8_t kF3 = 61;
inline constexpr uint8_t kF5 = 63;
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPageUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kCentre = 76;  // keypad 5 with Num Lock off
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPageDown = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;
inline constexpr uint8_t kF11 = 133;
inline constexpr uint8_t kF12 = 134;
}  // namespace scan

struct KeyEvent {
  uint8_t ch = 0;    // the code page 437 character the key types; 0 for a key without one
  uint8_t scan = 0;  // PC scan code of the key itself (F1 is 59 whatever the modifiers)
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool extended = false;  // a key of the separate cursor block, not the numeric keypad
  // An Alt+key made of an Esc and a key typed quickly after it, rather than
  // one the terminal reported with Alt held.
  bool escaped = false;
  // A text the terminal pasted as a whole (bracketed paste), in place of a
  // key: its bytes as the terminal sent them, UTF-8 as a rule.
  bool paste = false;
  std::string text;

  bool operator==(const KeyEvent&) const = default;
};

// The key code text that ordinary key reading returns for a press: the
// character, or a zero byte followed by the PC scan code, with the codes the
// PC gives for modified keys (Shift+F1 84, Ctrl+Left 115, Alt+X 45 ...).
std::string KeyCodeText(const KeyEvent& key);

// Convenience builders, mostly for tests and the input decoder.
KeyEvent CharKey(uint8_t ch);
KeyEvent ExtendedKey(uint8_t scanCode);  // cursor block key, no modifiers
KeyEvent FunctionKey(int number);        // F1 to F12, no modifiers
KeyEvent PasteEvent(std::string text);

}  // namespace fretix
