// A naive account of selecting, copying and moving music, kept beside the
// program's own: from the keys the session types alone, where a selection
// starts and how far it runs, what was copied, and what each command must
// leave of the piece, the cursor, the message row and the clipboard
// (worked out again cell by cell, see naive_music.h). At the wait after
// every key the program must agree: its selection, its copy, the cells the
// screen shows selected, and whatever the key's command was foretold to
// do. An Alt+key typed with a selection standing is an Esc and the key.
//
// It foretells only a key typed alone at the idle editor, with no press
// held back by a trap, and a key typed while a message of these commands
// waits for one (the message takes it, or, for a key that its trap holds,
// stays). Keys typed anywhere else are taken by what reads them there, so
// they leave the selection and the copy as they are, except where they
// may still reach the editor's commands: there the account of what they
// may change is given up until a key makes it known again (any key that
// ends a selection for the one; a copy, or the erase-all, for the other).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_event.h"
#include "core/program.h"
#include "music_keys.h"
#include "naive_music.h"

namespace fretix::soak {

struct MusicCounts {
  uint64_t foretold = 0;  // keys at the editor whose work was foretold
  // Of those, Shift with a cursor key, v, or a cursor key that a selection
  // begun with v follows.
  uint64_t selecting = 0;
  uint64_t selectionKeys = 0;  // keys foretold with a selection standing
  uint64_t copies = 0;
  uint64_t cuts = 0;
  uint64_t removals = 0;  // Deletes of a selection
  uint64_t pastes = 0;
  uint64_t inserts = 0;
  uint64_t transposes = 0;
  uint64_t refusals = 0;  // pastes, inserts and transposes that refused
  uint64_t fretsMoved = 0;
  uint64_t messageKeys = 0;  // keys typed while a message waited for one
  uint64_t lost = 0;         // times the account was given up
};

class MusicModel {
 public:
  // At every wait, before the presses: what the last ones must have left.
  // Returns what does not hold, or the empty text.
  std::string look(const Program& p, bool inCycle);
  // The presses handed to the program at a wait, after the look there.
  void typed(const Program& p, const std::vector<KeyEvent>& keys, bool inCycle);
  void sentToClipboard(std::string_view text) {
    ++clipboardTexts_;
    clipboardText_ = text;
  }

  const MusicCounts& counts() const { return counts_; }

 private:
  struct Marking {
    bool known = true;
    bool active = false;
    bool sticky = false;  // begun with v: the cursor keys carry it
    bool staves = false;  // begun with Shift+Up or Shift+Down
    int anchorStaff = 0;
    int anchorColumn = 0;
  };
  struct Copy {
    bool known = true;
    Taken taken;
  };
  // Where the cursor is, by the cursor and the view.
  struct Place {
    int viewTop = 0;
    int staff = 0;
    int stringRow = 0;
    int column = 0;
    bool operator==(const Place&) const = default;
  };
  // What the last key must have left, checked at the next wait.
  struct Foretold {
    bool due = false;
    std::string what;     // the key and what it worked on
    bool idle = false;    // the editor waits for the next command
    std::string message;  // stands on the message row while a key is waited for
    std::string gone;     // a message that must be gone
    std::unique_ptr<TabDocument> piece;
    bool cursorKnown = false;
    bool viewKnown = false;
    Place cursor;
    bool eraseKnown = false;  // a Delete without a selection: only the cursor's cell or bar
    Place erasedAt;
    uint64_t clipboardTexts = 0;
    std::string clipboardText;  // as ShownText gives it, when one is sent
  };

  static Place PlaceOf(const ProgramState& s);
  std::optional<Stretch> selected(const Place& at) const;

  void foretell(const Program& p, const KeyEvent& key);
  void foretellOne(const Program& p, MusicKey key, Place& at, Foretold& f);
  void foretellExtend(MusicKey key, Place& at, Foretold& f);
  void foretellMusic(const Program& p, MusicKey key, Place& at, Foretold& f);
  void foretellPaste(const Program& p, Place& at, Foretold& f);
  void foretellTranspose(const Program& p, int semitones, const Place& at, Foretold& f);
  void foretellRemoval(const Program& p, const Stretch& stretch, Place& at, Foretold& f);
  void typedAtMessage(const Program& p, const std::vector<KeyEvent>& keys);
  void typedElsewhere(const Program& p, const std::vector<KeyEvent>& keys, bool inCycle);
  void loseSelection();
  void loseCopy();

  std::string checkForetold(const Program& p, bool inCycle);
  std::string checkCells(const Program& p) const;
  std::string checkErase(const Program& p) const;
  std::string checkCursor(const Program& p) const;
  std::string checkSelection(const Program& p) const;
  std::string checkColours(const Program& p) const;
  std::string checkCopy(const Program& p) const;
  std::string checkClipboard() const;
  bool selectionMayStand() const { return !marking_.known || marking_.active; }

  Marking marking_;
  Copy copy_;
  // The message of these commands that waits for a key, as last seen.
  std::string shown_;
  // Where the model cannot tell whether a message stands (keys typed
  // together at one, a paste of an unknown copy), the ones that may: the
  // next wait reads it off the message row.
  std::vector<std::string> maybeShown_;
  Foretold foretold_;
  uint64_t clipboardTexts_ = 0;
  std::string clipboardText_;  // the last one
  bool copyDue_ = false;       // keys were typed: the copy is compared cell by cell
  MusicCounts counts_;
};

}  // namespace fretix::soak
