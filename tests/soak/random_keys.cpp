#include "random_keys.h"

#include <array>
#include <iterator>
#include <string_view>

#include "core/screen_layout.h"

namespace fretix::soak {
namespace {

constexpr uint8_t kEnter = 13;

// Ctrl-R as the terminal sends it: redo.
KeyEvent CtrlR() {
  KeyEvent key = CharKey(18);
  key.ctrl = true;
  return key;
}
constexpr uint8_t kEscape = 27;

constexpr std::array<uint8_t, 10> kCursorBlock = {
    scan::kUp,  scan::kDown,     scan::kLeft, scan::kRight,  scan::kPageUp,
    scan::kEnd, scan::kPageDown, scan::kHome, scan::kDelete, scan::kInsert};
constexpr std::string_view kNoteKeys = "0123456789/\\~brhpxt| ";
constexpr std::string_view kCommandKeys = "caSCslo";
// What names are made of: files in the current folder only (no "/", and
// no ".." below).
constexpr std::string_view kNameChars = "abcst.";

std::string RowStart(const Program& p, int row, std::size_t length) {
  std::string text;
  for (int col = 1; col <= static_cast<int>(length); ++col) {
    text += static_cast<char>(p.console.screen().charAt(row, col));
  }
  return text;
}

bool Asked(const Program& p, std::string_view question) {
  return RowStart(p, kMessageRow, question.size()) == question;
}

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
  } else if (Asked(p, "Type characters") && chance(0.3)) {
    add(CharKey(kEnter));
  } else if (!p.stavesShown() && chance(0.2)) {
    add(CharKey(kEscape));  // back from a screen over the editor
  } else if (!p.stavesShown() && chance(0.2)) {
    add(screenKey());
  } else {
    add(editorKey());
    // Now and then keys typed faster than the editor takes them (not in
    // a long run, which a Delete among them would cut short).
    if (undoRun_ == 0 && redoRun_ == 0 && chance(0.05)) {
      for (int n = 1 + below(4); n > 0; --n) add(burstKey());
    }
  }
  return keys;
}

void RandomKeys::track(const KeyEvent& key, const Program& p) {
  if (key.ch == 'q' && !p.console.screen().textCursorVisible()) quitPending_ = true;
  lastTyped_ = static_cast<char>(key.ch);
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
  while (true) {
    KeyEvent key;
    const int pick = below(110);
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
