/*
 * Turns a key press into the one or two bytes that key reading returns, and builds simple presses.
 * A key with a character gives that character; otherwise the modifiers pick the scan code, from
 * offsets for function keys and from tables for the editing keys. With several modifiers down, Alt
 * wins over Ctrl and Ctrl over Shift.
 */
#include "console/key_event.h"

namespace fretix {
namespace {

// Codes of the cursor and editing keys with Ctrl and with Alt, as the PC BIOS
// reports them. Index: scan code - 71 (Home) up to 83 (Delete).
constexpr uint8_t kCtrlEditing[] = {119, 141, 132, 0, 115, 0, 116, 0, 117, 145, 118, 146, 147};
constexpr uint8_t kAltEditing[] = {151, 152, 153, 0, 155, 0, 157, 0, 159, 160, 161, 162, 163};

uint8_t ModifiedFunctionKey(const KeyEvent& key) {
  if (key.scan >= scan::kF1 && key.scan <= scan::kF10) {
    const int offset = key.alt ? 45 : key.ctrl ? 35 : key.shift ? 25 : 0;
    return static_cast<uint8_t>(key.scan + offset);
  }
  // F11 and F12 have offsets of their own: Shift+F11 is 133 + 2 = 135.
  const int offset = key.alt ? 6 : key.ctrl ? 4 : key.shift ? 2 : 0;
  return static_cast<uint8_t>(key.scan + offset);
}

uint8_t ModifiedScanCode(const KeyEvent& key) {
  const uint8_t s = key.scan;
  if ((s >= scan::kF1 && s <= scan::kF10) || s == scan::kF11 || s == scan::kF12) {
    return ModifiedFunctionKey(key);
  }
  if (s >= scan::kHome && s <= scan::kDelete) {
    const uint8_t code = key.alt    ? kAltEditing[s - scan::kHome]
                         : key.ctrl ? kCtrlEditing[s - scan::kHome]
                                    : 0;
    // A zero in the table means no special code, so the plain scan code is returned. Ctrl+Left
    // takes index 75 - 71 = 4, which gives 115.
    if (code != 0) return code;
  }
  return s;
}

}  // namespace

std::string KeyCodeText(const KeyEvent& key) {
  if (key.ch != 0) return std::string(1, static_cast<char>(key.ch));
  // Built from a character list, since a literal starting with a zero byte would end there.
  return std::string{'\0', static_cast<char>(ModifiedScanCode(key))};
}

KeyEvent CharKey(uint8_t ch) {
  KeyEvent k;
  k.ch = ch;
  if (ch == 27) k.scan = scan::kEsc;
  if (ch == 13) k.scan = scan::kEnter;
  if (ch == 8) k.scan = scan::kBackspace;
  if (ch == 9) k.scan = scan::kTab;
  return k;
}

KeyEvent ExtendedKey(uint8_t scanCode) {
  KeyEvent k;
  k.scan = scanCode;
  k.extended = true;
  return k;
}

KeyEvent FunctionKey(int number) {
  KeyEvent k;
  k.scan = number <= 10 ? static_cast<uint8_t>(scan::kF1 + number - 1)
                        : static_cast<uint8_t>(scan::kF11 + number - 11);
  return k;
}

KeyEvent PasteEvent(std::string text) {
  KeyEvent k;
  k.paste = true;
  k.text = std::move(text);
  return k;
}

}  // namespace fretix
