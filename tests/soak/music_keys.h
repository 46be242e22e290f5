// What a key press means to the editor for selecting and moving music, as
// the keys are meant to work, told from the press alone.
#pragma once

#include <string>
#include <vector>

#include "console/key_event.h"

namespace fretix::soak {

enum class MusicKey {
  kExtendLeft,  // Shift with a cursor key: the selection grows or starts
  kExtendRight,
  kExtendHome,
  kExtendEnd,
  kExtendUp,
  kExtendDown,
  kToggle,  // v
  kEsc,
  kCopy,    // Ctrl-C
  kCut,     // Ctrl-X
  kPaste,   // Ctrl-V
  kInsert,  // i
  kRaise,   // ]
  kLower,   // [
  kDelete,  // the cursor block's Delete
  kMove,    // a cursor key without Shift, which a selection begun with v follows
  kOther,   // ends a selection and does its own work
};

bool IsExtend(MusicKey key);

// What the editor takes a press for. With a selection standing, an Alt+key
// is an Esc typed quickly before the key: two presses.
std::vector<MusicKey> MusicKeysOf(const KeyEvent& key, bool selectionStands);

// A press the editor's cursor traps keep while a command waits for a key,
// to handle once it is done: the cursor block's keys without Shift, Ctrl or
// Alt, and F1, F2 and F5 however modified.
bool HeldByItsTrap(const KeyEvent& key);

// The key as a user would write it in a key script: "<S-Right>", "<C-c>",
// "x".
std::string ScriptOf(const KeyEvent& key);
std::string NameOf(MusicKey key);

}  // namespace fretix::soak
