/*
 * Sorts one key press into what it should mean to the editor for selecting and moving music, and
 * spells it for reports. MusicKeysOf passes the press to OneKey, after splitting an Alt+key into
 * an Esc and a plain key when a selection stands. HeldByItsTrap asks OneKey as well, so both agree
 * on which presses are cursor keys. ScriptOf writes the press itself and NameOf the sorted result.
 * Nothing is remembered between calls: the answer rests on the arguments alone.
 */
#include "music_keys.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace fretix::soak {
namespace {

constexpr uint8_t kEscChar = 27;
constexpr uint8_t kAltDigitFirst = 120;  // Alt+1; Alt+0 is nine after it
// Each row goes with the scan code of its first letter in kLetterRowScans, and the codes rise by
// one along the row. Scan 32 is past the ten letters of the first row (32 - 16 = 16) and is the
// third letter of the second (32 - 30 = 2), a d.
constexpr std::array<std::string_view, 3> kLetterRows = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr std::array<uint8_t, 3> kLetterRowScans = {16, 30, 44};

// The key typed after the Esc that an Alt+key stands for.
KeyEvent AfterTheEsc(KeyEvent key) {
  key.alt = false;
  // A press that carries a character, or has Ctrl, only loses its Alt; for the rest the character
  // has to be worked out from the scan code.
  if (key.ch != 0 || key.ctrl) return key;
  for (std::size_t r = 0; r < kLetterRows.size(); ++r) {
    const int at = key.scan - kLetterRowScans[r];
    if (at >= 0 && at < static_cast<int>(kLetterRows[r].size())) {
      const char letter = kLetterRows[r][static_cast<std::size_t>(at)];
      return CharKey(static_cast<uint8_t>(key.shift ? letter - 'a' + 'A' : letter));
    }
  }
  if (key.scan >= kAltDigitFirst && key.scan < kAltDigitFirst + 10) {
    // Scan 120 gives n = 0 and '1', 128 gives '9', and 129 gives n = 9, which is '0' because that
    // key stands last in the row.
    const int n = key.scan - kAltDigitFirst;
    return CharKey(static_cast<uint8_t>(n == 9 ? '0' : '1' + n));
  }
  if (!key.extended && key.scan == scan::kEnter) return CharKey(13);
  if (!key.extended && key.scan == scan::kBackspace) return CharKey(8);
  if (!key.extended && key.scan == scan::kEsc) return CharKey(kEscChar);
  return key;
}

MusicKey OneKey(const KeyEvent& key) {
  if (key.paste) return MusicKey::kOther;
  const bool bare = key.ch == 0 && !key.ctrl && !key.alt;
  // Here extended is not asked, so the keypad's cursor keys with Shift extend a selection too;
  // without Shift only the cursor block's keys count.
  if (bare && key.shift) {
    switch (key.scan) {
      case scan::kLeft:
        return MusicKey::kExtendLeft;
      case scan::kRight:
        return MusicKey::kExtendRight;
      case scan::kHome:
        return MusicKey::kExtendHome;
      case scan::kEnd:
        return MusicKey::kExtendEnd;
      case scan::kUp:
        return MusicKey::kExtendUp;
      case scan::kDown:
        return MusicKey::kExtendDown;
      default:
        break;
    }
  }
  if (bare && !key.shift && key.extended) {
    switch (key.scan) {
      case scan::kDelete:
        return MusicKey::kDelete;
      case scan::kUp:
      case scan::kDown:
      case scan::kLeft:
      case scan::kRight:
      case scan::kPageUp:
      case scan::kPageDown:
      case scan::kHome:
      case scan::kEnd:
        return MusicKey::kMove;
      default:
        break;
    }
  }
  const std::string code = KeyCodeText(key);
  if (code == "v") return MusicKey::kToggle;
  if (code == "\x1b") return MusicKey::kEsc;
  if (code == "\x03") return MusicKey::kCopy;
  if (code == "\x18") return MusicKey::kCut;
  if (code == "\x16") return MusicKey::kPaste;
  if (code == "i") return MusicKey::kInsert;
  if (code == "]") return MusicKey::kRaise;
  if (code == "[") return MusicKey::kLower;
  return MusicKey::kOther;
}

std::string Hex(const char* form, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, form, value);
  return text;
}

std::string ScanName(const KeyEvent& key) {
  struct Name {
    uint8_t scan;
    const char* name;
  };
  constexpr Name kEditing[] = {
      {scan::kHome, "Home"},  {scan::kUp, "Up"},         {scan::kPageUp, "PgUp"},
      {scan::kLeft, "Left"},  {scan::kCentre, "Centre"}, {scan::kRight, "Right"},
      {scan::kEnd, "End"},    {scan::kDown, "Down"},     {scan::kPageDown, "PgDn"},
      {scan::kInsert, "Ins"}, {scan::kDelete, "Del"}};
  for (const Name& n : kEditing) {
    if (n.scan == key.scan) return std::string(key.extended ? "" : "Kp") + n.name;
  }
  // Scan 63 gives F5; F11 and F12 do not follow on from F10, so they are told apart below.
  if (key.scan >= scan::kF1 && key.scan <= scan::kF10) return "F" + std::to_string(key.scan - 58);
  if (key.scan == scan::kF11) return "F11";
  if (key.scan == scan::kF12) return "F12";
  for (std::size_t r = 0; r < kLetterRows.size(); ++r) {
    const int at = key.scan - kLetterRowScans[r];
    if (at >= 0 && at < static_cast<int>(kLetterRows[r].size())) {
      return std::string(1, kLetterRows[r][static_cast<std::size_t>(at)]);
    }
  }
  return Hex("scan%u", key.scan);
}

}  // namespace

bool IsExtend(MusicKey key) {
  return key == MusicKey::kExtendLeft || key == MusicKey::kExtendRight ||
         key == MusicKey::kExtendHome || key == MusicKey::kExtendEnd ||
         key == MusicKey::kExtendUp || key == MusicKey::kExtendDown;
}

// The list is never empty, so callers may take its front. With two entries the Esc comes first and
// must be worked through first.
std::vector<MusicKey> MusicKeysOf(const KeyEvent& key, bool selectionStands) {
  if (selectionStands && key.escaped && !key.ctrl) {
    return {MusicKey::kEsc, OneKey(AfterTheEsc(key))};
  }
  return {OneKey(key)};
}

bool HeldByItsTrap(const KeyEvent& key) {
  if (key.paste || key.ch != 0) return false;
  // Tested before the modifiers, since these three are held whatever is pressed with them.
  if (key.scan == scan::kF1 || key.scan == scan::kF2 || key.scan == scan::kF5) return true;
  if (key.shift || key.ctrl || key.alt || !key.extended) return false;
  return OneKey(key) == MusicKey::kMove || OneKey(key) == MusicKey::kDelete;
}

std::string ScriptOf(const KeyEvent& key) {
  if (key.paste) return "<a paste>";
  std::string mods = std::string(key.ctrl ? "C-" : "") + (key.shift ? "S-" : "") +
                     (key.escaped ? "E-"
                      : key.alt   ? "A-"
                                  : "");
  const uint8_t c = key.ch;
  if (c == 0) return "<" + mods + ScanName(key) + ">";
  if (c == kEscChar) return "<" + mods + "Esc>";
  if (c == 13) return "<" + mods + "Enter>";
  if (c == 8) return "<" + mods + "BS>";
  if (c == 9) return "<" + mods + "Tab>";
  // Enter, Backspace and Tab (13, 8 and 9) lie in this range, so they must be tested above it.
  // Code 3 gives 'a' + 2, written "<C-c>"; mods is left out because the code already implies Ctrl.
  if (c >= 1 && c <= 26) return "<C-" + std::string(1, static_cast<char>('a' + c - 1)) + ">";
  if (c < 32 || c >= 127) return Hex("\\x%02x", c);
  if (c == '<') return "<lt>";
  if (c == '{') return "<lbrace>";
  if (mods.empty()) return std::string(1, static_cast<char>(c));
  return "<" + mods + std::string(1, static_cast<char>(c)) + ">";
}

std::string NameOf(MusicKey key) {
  // Indexed by the enumerator's value: the names must keep the order of MusicKey, and a new key
  // needs its name at the same place.
  constexpr std::string_view kNames[] = {
      "Shift+Left", "Shift+Right", "Shift+Home", "Shift+End",    "Shift+Up",   "Shift+Down",
      "v",          "Esc",         "Ctrl-C",     "Ctrl-X",       "Ctrl-V",     "i",
      "]",          "[",           "Delete",     "a cursor key", "another key"};
  return std::string(kNames[static_cast<std::size_t>(key)]);
}

}  // namespace fretix::soak
