#include "random_keys.h"

#include <array>
#include <iterator>
#include <string_view>

#include "core/screen_layout.h"
#include "editor_waits.h"
#include "music_keys.h"

namespace fretix::soak {
namespace {

constexpr uint8_t kEnter = 13;
constexpr uint8_t kEscape = 27;
constexpr uint8_t kScanQ = 16;  // the Q key, which Alt+Q comes as

// Ctrl and a letter as the terminal sends it.
KeyEvent Ctrl(char letter) {
  KeyEvent key = CharKey(static_cast<uint8_t>(letter & 0x1F));
  key.ctrl = true;
  return key;
}

// Ctrl-R: redo.
KeyEvent CtrlR() {
  return Ctrl('r');
}

// Keys that make a selection or whose work depends on one.
bool MovesMusic(const KeyEvent& key) {
  const MusicKey k = MusicKeysOf(key, false).front();
  return k != MusicKey::kOther && k != MusicKey::kMove && k != MusicKey::kDelete &&
         k != MusicKey::kEsc;
}

constexpr std::array<uint8_t, 10> kCursorBlock = {
    scan::kUp,  scan::kDown,     scan::kLeft, scan::kRight,  scan::kPageUp,
    scan::kEnd, scan::kPageDown, scan::kHome, scan::kDelete, scan::kInsert};
constexpr std::string_view kNoteKeys = "0123456789/\\~brhpxt| ";
constexpr std::string_view kCommandKeys = "caSCslo";
// What names are made of: files in the current folder only (no "/", and
// no ".." below).
constexpr std::string_view kNameChars = "abcst.";

bool Confirms(const KeyEvent& key) {
  return key.ch == 'y' || key.ch == kEnter;
}

}  // namespace

std::vector<KeyEvent> RandomKeys::next(const Program& p) {
  const bool question = Asked(p, "Lose all changes? (y/n)");
  if (quitPending_ && !question && !p.console.keyboard().hasKey()) quitPending_ = false;

  std::vector<KeyEvent> keys;
  auto add = [&](const KeyEvent& key) {
    track(key, p);
    keys.push_back(key);
  };
  if (p.console.screen().textCursorVisible()) {
    add(lineKey());
  } else if (question) {
    add(answer());
  } else if (Asked(p, "Are You Sure? (y/n)") || Asked(p, " Is the correct area flashing?")) {
    add(chordAnswer());
  } else if (typingHarmonic(p)) {
    add(harmonic_.front());
    harmonic_.pop_front();
  } else if (Asked(p, "Type characters") && chance(0.3)) {
    add(CharKey(kEnter));
  } else if (!p.stavesShown() && chance(0.2)) {
    add(CharKey(kEscape));  // back from a screen over the editor
  } else if (!p.stavesShown() && chance(0.2)) {
    add(screenKey());
  } else {
    add(editorKey());
    // Now and then keys typed faster than the editor takes them (not in
    // a long run, which a Delete among them would cut short, and never
    // with a selection standing or behind a key that selects or moves
    // music: the music model could not tell which of them ran on what).
    if (undoRun_ == 0 && redoRun_ == 0 && !p.state.Marked.active && !MovesMusic(keys.back()) &&
        chance(0.05)) {
      for (int n = 1 + below(4); n > 0; --n) add(burstKey());
    }
  }
  return keys;
}

// Now and then freestyle entry writes a harmonic, "<12>", which moving
// frets leaves as it is: its keys one at a time while the entry lasts.
bool RandomKeys::typingHarmonic(const Program& p) {
  if (!Asked(p, "Type characters")) {
    harmonic_.clear();
    return false;
  }
  if (harmonic_.empty() && chance(0.15)) {
    harmonic_.push_back(CharKey('<'));
    for (int n = 1 + below(2); n > 0; --n) {
      harmonic_.push_back(CharKey(static_cast<uint8_t>('0' + below(10))));
    }
    harmonic_.push_back(CharKey('>'));
  }
  return !harmonic_.empty();
}

void RandomKeys::track(const KeyEvent& key, const Program& p) {
  if (key.ch == 'q' && !p.console.screen().textCursorVisible()) quitPending_ = true;
  // With a selection standing an Esc typed quickly before a key is the two.
  if (key.escaped && !key.ctrl && key.ch == 0 && key.scan == kScanQ && p.state.Marked.active) {
    quitPending_ = true;
  }
  lastTyped_ = static_cast<char>(key.ch);
  lastSelected_ = IsExtend(MusicKeysOf(key, false).front()) || key.ch == 'v';
}

KeyEvent RandomKeys::answer() {
  // The erase-all question: yes now and then, which starts afresh.
  if (!quitPending_ && chance(0.3)) return CharKey(chance(0.5) ? 'y' : kEnter);
  if (chance(0.7)) return CharKey('n');
  return editorKey();
}

// The chord tools' questions: removing a chord, and whether the right
// digits flash.
KeyEvent RandomKeys::chordAnswer() {
  constexpr uint8_t kAnswers[] = {'y', 'n', kEnter, kEscape, 'Y', 'N'};
  const KeyEvent key = CharKey(kAnswers[below(std::size(kAnswers))]);
  if (quitPending_ && Confirms(key)) return CharKey('n');
  return chance(0.9) ? key : editorKey();
}

// What the screens over the editor take besides moves and Esc: the Chord
// Maker's Enter and its "d", and the answers "y" and "n".
KeyEvent RandomKeys::screenKey() {
  constexpr uint8_t kKeys[] = {kEnter, 'd', 'D', 'y', 'n'};
  const KeyEvent key = CharKey(kKeys[below(std::size(kKeys))]);
  if (quitPending_ && Confirms(key)) return CharKey('d');
  return key;
}

KeyEvent RandomKeys::editorKey() {
  // Undos and redos come in runs, back and forth, and now and then a long
  // run of undos deep into the history and of as many redos back out.
  if (undoRun_ > 0) {
    --undoRun_;
    return CharKey('u');
  }
  if (redoRun_ > 0) {
    --redoRun_;
    return CtrlR();
  }
  if ((lastTyped_ == 'u' || lastTyped_ == 18) && chance(0.75)) {
    if (chance(0.0005)) undoRun_ = redoRun_ = 1 + below(3000);
    return chance(0.6) ? CharKey('u') : CtrlR();
  }
  // Frets are mostly moved by several semitones, a press each, which takes
  // them to the ends of their range.
  if ((lastTyped_ == ']' || lastTyped_ == '[') && chance(0.8)) {
    return CharKey(static_cast<uint8_t>(lastTyped_));
  }
  // A selection is mostly followed by more of it or by what works on it.
  if (lastSelected_ && chance(0.5)) return musicKey();
  while (true) {
    KeyEvent key;
    const int pick = below(140);
    if (pick < 30) {
      key = ExtendedKey(kCursorBlock[below(kCursorBlock.size())]);
    } else if (pick < 62) {
      key = CharKey(static_cast<uint8_t>(kNoteKeys[below(kNoteKeys.size())]));
    } else if (pick < 74) {
      key = CharKey(static_cast<uint8_t>(kCommandKeys[below(kCommandKeys.size())]));
    } else if (pick < 80) {
      constexpr int kScreens[] = {1, 2, 5};
      key = FunctionKey(kScreens[below(3)]);
    } else if (pick < 84) {
      key = CharKey(kEscape);
    } else if (pick < 85) {
      key = CharKey(chance(0.5) ? 'e' : 'q');
    } else if (pick >= 110) {
      key = musicKey();
    } else if (pick >= 100) {
      key = chance(0.6) ? CharKey('u') : CtrlR();
    } else {
      key = anyKey();
    }
    // With a quit question possibly coming, nothing that would answer it
    // yes, and never a second "q" typed ahead behind one that is there.
    if (quitPending_ && (Confirms(key) || key.ch == 'q')) continue;
    return key;
  }
}

// Selecting, and the commands that copy, cut, paste, insert and transpose.
KeyEvent RandomKeys::musicKey() {
  constexpr uint8_t kShifted[] = {scan::kLeft, scan::kRight, scan::kLeft, scan::kRight,
                                  scan::kLeft, scan::kRight, scan::kHome, scan::kEnd,
                                  scan::kUp,   scan::kDown};
  const int pick = below(26);
  if (pick < 10) {
    KeyEvent key = ExtendedKey(kShifted[below(std::size(kShifted))]);
    key.shift = true;
    key.extended = chance(0.8);  // the keypad's with Num Lock off too
    return key;
  }
  if (pick < 12) return CharKey('v');
  if (pick < 19) return Ctrl(pick < 15 ? 'c' : pick < 17 ? 'x' : 'v');
  if (pick < 21) return CharKey('i');
  if (pick < 22) return ExtendedKey(scan::kDelete);
  if (pick < 23) return CharKey(kEscape);
  return CharKey(chance(0.5) ? ']' : '[');
}

// Typed ahead in a burst: moves and notes, never a command, so that no
// command begins and ends unseen between two looks at the screen.
KeyEvent RandomKeys::burstKey() {
  if (chance(0.5)) return ExtendedKey(kCursorBlock[below(kCursorBlock.size())]);
  return CharKey(static_cast<uint8_t>(kNoteKeys[below(kNoteKeys.size())]));
}

KeyEvent RandomKeys::lineKey() {
  const int pick = below(100);
  if (pick < 15) return CharKey(kEnter);
  if (pick < 20) return CharKey(8);
  if (pick < 25) return editorKey();
  char c = kNameChars[below(kNameChars.size())];
  if (c == '.' && lastTyped_ == '.') c = 'a';
  return CharKey(static_cast<uint8_t>(c));
}

// Any key at all: every character, the function keys, the keypad and the
// cursor block, with Shift, Ctrl and Alt.
KeyEvent RandomKeys::anyKey() {
  switch (below(5)) {
    case 0:
      return CharKey(static_cast<uint8_t>(1 + below(255)));
    case 1:
      return modified(FunctionKey(1 + below(12)));
    case 2: {
      KeyEvent key = ExtendedKey(kCursorBlock[below(kCursorBlock.size())]);
      key.extended = chance(0.5);  // the keypad's keys have the same codes
      if (!key.extended && chance(0.1)) key.scan = scan::kCentre;
      return modified(key);
    }
    case 3: {
      KeyEvent key = CharKey(static_cast<uint8_t>('a' + below(26)));
      if (chance(0.5)) {
        key.ch &= 0x1F;  // Ctrl and the letter
        key.ctrl = true;
      } else {
        key.ch = 0;  // Alt and the letter: its scan code alone
        key.scan = static_cast<uint8_t>(16 + below(10));
        key.alt = true;
        key.escaped = chance(0.5);  // an Esc typed quickly before the letter
      }
      return key;
    }
    default:
      return CharKey(static_cast<uint8_t>(32 + below(95)));
  }
}

KeyEvent RandomKeys::modified(KeyEvent key) {
  key.shift = chance(0.15);
  key.ctrl = chance(0.15);
  key.alt = chance(0.15);
  return key;
}

}  // namespace fretix::soak
