/*
 * Foretells what a key press should do to the piece, cursor, selection, copy and clipboard, and
 * compares that with what the program did. At a wait, typed takes the keys about to be handed over
 * and works out the result from the program's state before they run; look, at the next wait,
 * checks it. The anchor of the selection lives in marking_ and the copied music in copy_, carried
 * from key to key. Where the outcome cannot be told, their known flag is cleared and the checks
 * that rest on them are skipped until a later key settles the matter. A message that waits for a
 * key is kept in shown_, which decides how the next keys are read.
 */
#include "music_model.h"

#include <algorithm>

#include "core/key_traps.h"
#include "core/screen_layout.h"
#include "core/selection.h"
#include "editor_waits.h"
#include "keyboard_probe.h"

namespace fretix::soak {
namespace {

constexpr int kSelectedColour = 10;
// The view shows two staves, so its top can go no further than the last staff but one.
constexpr int kLastViewTop = kStaves - 2;
constexpr std::string_view kEraseQuestion = "Lose all changes? (y/n)";
// These three are compared with the start of the program's message row, so their wording must
// match the program's.
constexpr std::string_view kNothingCopied = "Nothing copied yet: Ctrl-C copies";
constexpr std::string_view kNoRoomOnStaff = "No room: notes would fall off the end of the staff";
constexpr std::string_view kNoRoomInPiece = "No room: notes would fall off staff 20";

std::string CellText(int index) {
  const CellPlace c = PlaceOfCell(index);
  return "staff " + std::to_string(c.staff + 1) + ", string row " + std::to_string(c.stringRow) +
         ", column " + std::to_string(c.column + 1);
}

std::string Told(const std::optional<Stretch>& stretch) {
  return stretch ? stretch->told() : "none";
}

// A key whose work ends whatever selection stands before anything else,
// so that afterwards none stands, whatever stood before.
bool EndsAnySelection(MusicKey key) {
  // These must be the keys that clear marking_ in foretellOne and foretellMusic whatever it held.
  // A cursor key is not among them, since a selection begun with v survives it; copying leaves the
  // selection, and cutting depends on it.
  return key == MusicKey::kEsc || key == MusicKey::kPaste || key == MusicKey::kInsert ||
         key == MusicKey::kOther;
}

// Whether a Shift press with the cursor key may be kept by its trap, to
// select once the editor takes keys, rather than read as a plain key.
bool ShiftTrapMayHold(const Program& p, uint8_t scanCode) {
  int number = 0;
  switch (scanCode) {
    case scan::kUp:
      number = trap::kShiftUp;
      break;
    case scan::kLeft:
      number = trap::kShiftLeft;
      break;
    case scan::kRight:
      number = trap::kShiftRight;
      break;
    case scan::kDown:
      number = trap::kShiftDown;
      break;
    case scan::kHome:
      number = trap::kShiftHome;
      break;
    case scan::kEnd:
      number = trap::kShiftEnd;
      break;
    default:
      return false;
  }
  // Any state but Off counts as possibly holding; a wrong yes costs only the account of the
  // selection, while a wrong no would leave a false one.
  return KeyboardProbe::state(p.console.keyboard(), number) != TrapState::Off;
}

Stretch StretchOf(const MusicRange& range) {
  return {range.staves, range.firstStaff, range.lastStaff, range.firstColumn, range.lastColumn};
}

std::string WhatWasTaken(const Taken& t) {
  return std::to_string(t.width) + (t.staves ? " staves" : " columns");
}

}  // namespace

// Turns the screen cursor into a place in the piece, counted from 0. With ViewTop 4 and the cursor
// on the lower staff, the staff is 5, and stringRow is counted from that staff's own first row.
MusicModel::Place MusicModel::PlaceOf(const ProgramState& s) {
  const bool lower = s.EditorCursor.row >= kLowerStaffRow;
  return {s.ViewTop, s.ViewTop + (lower ? 1 : 0),
          s.EditorCursor.row - (lower ? kLowerStaffRow : kUpperStaffRow),
          s.EditorCursor.col - kFirstCellColumn};
}

std::optional<Stretch> MusicModel::selected(const Place& at) const {
  const Marking& m = marking_;
  if (!m.active) return std::nullopt;
  // A selection of columns whose cursor has gone to another staff is read as whole staves, though
  // marking_.staves stays false: anchored on staff 3 with the cursor on staff 4 it is both staves,
  // and back on staff 3 it is columns again.
  if (m.staves || at.staff != m.anchorStaff) return StavesOf(m.anchorStaff, at.staff);
  return ColumnsOf(at.staff, m.anchorColumn, at.column);
}

void MusicModel::loseSelection() {
  // Counted only on the step from known to unknown, so losing it again for each of several keys
  // adds nothing.
  if (marking_.known) ++counts_.lost;
  marking_.known = false;
}

void MusicModel::loseCopy() {
  if (copy_.known) ++counts_.lost;
  copy_.known = false;
}

void MusicModel::typed(const Program& p, const std::vector<KeyEvent>& keys, bool inCycle) {
  if (keys.empty()) return;
  // Makes the next look compare the copied cells one by one; with no keys typed it compares only
  // the copy's size and kind.
  copyDue_ = true;
  // A standing message takes the key before any command can, so it is asked first. Only a single
  // key at an idle editor with no presses held can be foretold in full.
  if (!shown_.empty()) {
    typedAtMessage(p, keys);
  } else if (keys.size() == 1 && !inCycle && EditorIdle(p) && !PressesHeld(p)) {
    foretell(p, keys.front());
  } else {
    typedElsewhere(p, keys, inCycle);
  }
}

void MusicModel::foretell(const Program& p, const KeyEvent& key) {
  const bool stands = marking_.known && marking_.active;
  const std::vector<MusicKey> keys = MusicKeysOf(key, stands);
  // With no account of the selection, an Esc typed before a key may be two
  // or a key of its own, and what most keys do depends on it.
  if (!marking_.known && (key.escaped || !EndsAnySelection(keys.front()))) {
    // What would be copied depends on the selection, so with that unknown the copy becomes unknown
    // too.
    if (keys.front() == MusicKey::kCopy || keys.front() == MusicKey::kCut) loseCopy();
    return;
  }
  if (!marking_.known) marking_ = Marking{};  // whatever stood, the key ends it
  Foretold f;
  f.due = true;
  f.idle = true;
  f.what = "after " + ScriptOf(key);
  f.clipboardTexts = clipboardTexts_;
  Place at = PlaceOf(p.state);
  // The cursor is expected to stay where it is unless a handler below moves it or gives up on it.
  f.cursor = at;
  f.cursorKnown = f.viewKnown = true;
  if (stands) ++counts_.selectionKeys;
  // The place is handed on from one key to the next. Alt+v over a selection is an Esc, which
  // clears marking_, and then a v, which anchors a new selection at the cursor.
  for (const MusicKey k : keys) foretellOne(p, k, at, f);
  ++counts_.foretold;
  foretold_ = std::move(f);
}

void MusicModel::foretellOne(const Program& p, MusicKey key, Place& at, Foretold& f) {
  if (IsExtend(key)) {
    foretellExtend(key, at, f);
    return;
  }
  switch (key) {
    case MusicKey::kToggle:
      ++counts_.selecting;
      if (marking_.active) {
        marking_ = Marking{};
      } else {
        marking_ = {true, true, true, false, at.staff, at.column};
      }
      break;
    case MusicKey::kEsc:
      marking_ = Marking{};
      break;
    case MusicKey::kMove:
      // Where the key leads is not foretold, only whether the selection lives on. Its extent is
      // still checked afterwards, because checkSelection measures from the kept anchor to the
      // program's own cursor.
      if (marking_.active && marking_.sticky) {
        ++counts_.selecting;
      } else {
        marking_ = Marking{};
      }
      f.cursorKnown = false;
      break;
    case MusicKey::kOther:
      marking_ = Marking{};
      // The key may open a command that waits for more, so neither an idle editor nor a cursor
      // place can be demanded.
      f.idle = false;
      f.cursorKnown = false;
      break;
    default:
      foretellMusic(p, key, at, f);
      break;
  }
}

void MusicModel::foretellExtend(MusicKey key, Place& at, Foretold& f) {
  ++counts_.selecting;
  const bool ofStaves = key == MusicKey::kExtendUp || key == MusicKey::kExtendDown;
  // Anchors before the cursor moves: a first Shift+Right at column 5 selects columns 5 and 6.
  // Turning from columns to staves, or back, starts afresh at the cursor, except in a selection
  // begun with v, which keeps its anchor both ways.
  if (!marking_.active || (!marking_.sticky && marking_.staves != ofStaves)) {
    marking_ = {true, true, false, ofStaves, at.staff, at.column};
  }
  switch (key) {
    case MusicKey::kExtendLeft:
      at.column = std::max(0, at.column - 1);
      break;
    case MusicKey::kExtendRight:
      at.column = std::min(kColumns - 1, at.column + 1);
      break;
    case MusicKey::kExtendHome:
      at.column = 0;
      break;
    case MusicKey::kExtendEnd:
      at.column = kColumns - 1;
      break;
    case MusicKey::kExtendDown:
      // From the upper staff the cursor steps to the lower one and the view stays; from the lower
      // the view scrolls. With the view at 3 and the cursor on staff 3, two presses give staff 4
      // with the view at 3, then staff 5 with the view at 4. At the last view nothing moves.
      if (at.staff == at.viewTop) {
        ++at.staff;
      } else if (at.viewTop < kLastViewTop) {
        ++at.viewTop;
        ++at.staff;
      }
      break;
    default:  // up
      if (at.staff == at.viewTop + 1) {
        --at.staff;
      } else if (at.viewTop > 0) {
        --at.viewTop;
        --at.staff;
      }
      break;
  }
  f.cursor = at;
}

void MusicModel::foretellMusic(const Program& p, MusicKey key, Place& at, Foretold& f) {
  const ProgramState& s = p.state;
  // Without a selection, copy and cut work on the cursor's column alone. Taken before anything
  // below clears marking_, which would lose the stretch.
  const Stretch own = selected(at).value_or(ColumnsOf(at.staff, at.column, at.column));
  switch (key) {
    case MusicKey::kCopy:
    case MusicKey::kCut:
      copy_ = {true, TakeCopy(s.Document, own)};
      ++f.clipboardTexts;
      f.clipboardText = ShownText(s.Document, own);
      f.what += " (copies " + own.told() + ")";
      ++(key == MusicKey::kCopy ? counts_.copies : counts_.cuts);
      if (key == MusicKey::kCut) foretellRemoval(p, own, at, f);
      break;
    case MusicKey::kDelete:
      if (marking_.active) {
        ++counts_.removals;
        foretellRemoval(p, own, at, f);
      } else {
        // Here the piece kept is the one before the key, not the one expected after it; eraseKnown
        // makes checkForetold hand it to checkErase, which judges the change by rule.
        f.piece = std::make_unique<TabDocument>(s.Document);
        f.eraseKnown = true;
        f.erasedAt = at;
      }
      break;
    case MusicKey::kPaste:
      marking_ = Marking{};
      foretellPaste(p, at, f);
      break;
    case MusicKey::kInsert:
      marking_ = Marking{};
      ++counts_.inserts;
      f.piece = std::make_unique<TabDocument>(s.Document);
      // The cells are compared after a refusal too, so a LayIn that finds no room must leave this
      // copy as the program leaves its piece.
      if (!LayIn(*f.piece, at.staff, at.column, EmptyColumn())) {
        f.message = kNoRoomOnStaff;
        ++counts_.refusals;
      }
      break;
    default:
      foretellTranspose(p, key == MusicKey::kRaise ? 1 : -1, at, f);
      break;
  }
}

void MusicModel::foretellRemoval(const Program& p, const Stretch& stretch, Place& at, Foretold& f) {
  f.piece = std::make_unique<TabDocument>(p.state.Document);
  CutAway(*f.piece, stretch);
  marking_ = Marking{};
  f.what += " (removes " + stretch.told() + ")";
  if (stretch.staves) {
    // The view moves only when the first staff is out of it.
    f.viewKnown = stretch.firstStaff == at.viewTop || stretch.firstStaff == at.viewTop + 1;
    // The cursor goes to the start of what was removed: to the first staff with its column kept,
    // or to the first column with its staff kept.
    at.staff = stretch.firstStaff;
  } else {
    at.column = stretch.firstColumn;
  }
  f.cursor = at;
}

void MusicModel::foretellPaste(const Program& p, Place& at, Foretold& f) {
  ++counts_.pastes;
  // With the copy unknown, the paste may succeed or end in one of three messages. None is
  // demanded; look finds out whether one stands.
  if (!copy_.known) {
    f.idle = false;
    f.cursorKnown = false;
    maybeShown_ = {std::string(kNothingCopied), std::string(kNoRoomOnStaff),
                   std::string(kNoRoomInPiece)};
    return;
  }
  const Taken& taken = copy_.taken;
  f.piece = std::make_unique<TabDocument>(p.state.Document);
  f.what += " (lays in " + WhatWasTaken(taken) + ")";
  if (taken.width == 0) {
    f.message = kNothingCopied;
  } else if (!LayIn(*f.piece, at.staff, at.column, taken)) {
    f.message = taken.staves ? kNoRoomInPiece : kNoRoomOnStaff;
  } else {
    // After columns the cursor lands just past them: 3 columns laid in at column 4 leave it at 7,
    // or on the last column if that would be beyond the staff. After staves it stays.
    if (!taken.staves) at.column = std::min(kColumns - 1, at.column + taken.width);
    f.cursor = at;
    return;
  }
  // Reached only by the two refusals, since a paste that fits returns above.
  ++counts_.refusals;
}

void MusicModel::foretellTranspose(const Program& p, int semitones, const Place& at, Foretold& f) {
  ++counts_.transposes;
  // With nothing selected the whole piece is moved. marking_ is left alone, so a selection must
  // still stand afterwards.
  const Stretch stretch = selected(at).value_or(StavesOf(0, kStaves - 1));
  f.piece = std::make_unique<TabDocument>(p.state.Document);
  const FretMove move = MoveFrets(*f.piece, stretch, semitones);
  f.message = move.message;
  f.what += " (moves the frets of " + stretch.told() + ")";
  if (move.refused) ++counts_.refusals;
  counts_.fretsMoved += static_cast<uint64_t>(move.moved);
}

void MusicModel::typedAtMessage(const Program& p, const std::vector<KeyEvent>& keys) {
  ++counts_.messageKeys;
  const std::string message = shown_;
  const KeyEvent& key = keys.front();
  const bool unclear = keys.size() > 1 || !marking_.known || (marking_.active && key.escaped) ||
                       MusicKeysOf(key, false).front() == MusicKey::kEsc;
  if (unclear) {
    // Several keys, or an Esc, which its trap may hold while no selection
    // stands: the message row tells.
    shown_.clear();
    maybeShown_ = {message};
    if (selectionMayStand()) loseSelection();
    return;
  }
  Foretold f;
  f.due = true;
  f.what = "after " + ScriptOf(key) + " with '" + message + "' shown";
  f.clipboardTexts = clipboardTexts_;
  if (HeldByItsTrap(key)) {
    // Its trap keeps it until the command is over; the message stays.
    f.message = message;
    // The held key runs once the command is over and may end or change the selection by then, so
    // its account cannot be kept.
    if (marking_.active) loseSelection();
  } else {
    // The key the message waited for, and nothing more.
    f.gone = message;
    // The key must only dismiss the message: the piece, cursor and view are all expected just as
    // they are now.
    f.piece = std::make_unique<TabDocument>(p.state.Document);
    f.cursor = PlaceOf(p.state);
    f.cursorKnown = f.viewKnown = true;
    shown_.clear();
  }
  foretold_ = std::move(f);
}

void MusicModel::typedElsewhere(const Program& p, const std::vector<KeyEvent>& keys, bool inCycle) {
  // The erase-all question answered yes (the session never answers yes to
  // the quit question): the program starts afresh, nothing selected or
  // copied.
  if (keys.size() == 1 && Asked(p, kEraseQuestion) &&
      (KeyCodeText(keys.front()) == "y" || KeyCodeText(keys.front()) == "\r")) {
    marking_ = Marking{};
    copy_ = Copy{};
    return;
  }
  // Keys typed at the editor behind a press its trap holds reach the
  // commands; anywhere else what waits for a key takes them.
  const bool atEditor = !inCycle && EditorIdle(p);
  for (const KeyEvent& key : keys) {
    const MusicKey k = MusicKeysOf(key, false).front();
    // The selection is lost if one might stand, which the key may end, or if the key might begin
    // one: a Shift press kept by its trap, or a v that reaches the editor.
    if (selectionMayStand() || (IsExtend(k) && ShiftTrapMayHold(p, key.scan)) ||
        (atEditor && k == MusicKey::kToggle)) {
      loseSelection();
    }
    if (atEditor && (k == MusicKey::kCopy || k == MusicKey::kCut)) loseCopy();
  }
}

std::string MusicModel::look(const Program& p, bool inCycle) {
  // Settled first, and whatever the outcome: a message found standing goes to shown_, so that the
  // next keys are read as typed at it.
  if (!maybeShown_.empty()) {
    for (const std::string& message : maybeShown_) {
      if (inCycle && Asked(p, message)) shown_ = message;
    }
    maybeShown_.clear();
  }
  if (foretold_.due) {
    // Cleared before the check, so that a foretelling is judged once even when it fails.
    foretold_.due = false;
    std::string broken = checkForetold(p, inCycle);
    foretold_.piece.reset();
    if (!broken.empty()) return broken;
  }
  if (std::string broken = checkSelection(p); !broken.empty()) return broken;
  if (std::string broken = checkColours(p); !broken.empty()) return broken;
  std::string broken = checkCopy(p);
  // Not reached when an earlier check fails, so the comparison of the copied cells then stays due
  // for the next look.
  copyDue_ = false;
  return broken;
}

std::string MusicModel::checkForetold(const Program& p, bool inCycle) {
  const Foretold& f = foretold_;
  const std::string row = MessageRow(p);
  if (!f.message.empty()) {
    // A message counts only at a wait inside a command. Just the start of the row is compared, so
    // the program may write more after it.
    if (!inCycle || !row.starts_with(f.message)) {
      return f.what + ": the message row shows '" + row + "' where the model has '" + f.message +
             "' until a key";
    }
    shown_ = f.message;
  } else if (f.idle && (inCycle || !EditorIdle(p))) {
    return f.what + ": the editor does not wait for its next command (the message row shows '" +
           row + "')";
  }
  if (!f.gone.empty() && inCycle && row.starts_with(f.gone)) {
    return f.what + ": the message still stands";
  }
  // From here each check runs only if those before it found nothing, so the first difference is
  // the one reported.
  std::string broken = f.eraseKnown ? checkErase(p) : checkCells(p);
  if (broken.empty()) broken = checkCursor(p);
  if (broken.empty() && clipboardTexts_ != f.clipboardTexts) {
    broken = f.what + ": the program has sent " + std::to_string(clipboardTexts_) +
             " texts to the clipboard, the model " + std::to_string(f.clipboardTexts);
  }
  if (broken.empty() && !f.clipboardText.empty()) broken = checkClipboard();
  return broken;
}

// The text sent, its UTF-8 read character by character, against the one
// foretold, where a zero byte stands for any one character.
std::string MusicModel::checkClipboard() const {
  const std::string& want = foretold_.clipboardText;
  const std::string& sent = clipboardText_;
  std::size_t i = 0;
  for (std::size_t w = 0; w < want.size(); ++w) {
    // One wanted byte is matched with one whole character: its first byte and any continuation
    // bytes (10xxxxxx) after it. A zero byte accepts a character of three bytes, while any other
    // wanted byte must meet a character of exactly one. Text that ends early leaves i at start and
    // fails either way.
    const std::size_t start = i;
    if (i < sent.size()) ++i;
    while (i < sent.size() && (static_cast<unsigned char>(sent[i]) & 0xC0) == 0x80) ++i;
    const bool any = want[w] == '\0' && i > start;
    if (!any && (i != start + 1 || sent[start] != want[w])) {
      return foretold_.what + ": the clipboard's text parts from the model's at byte " +
             std::to_string(start) + " (line " +
             std::to_string(1 + std::count(want.begin(),
                                           want.begin() + static_cast<std::ptrdiff_t>(w), '\n')) +
             ")";
    }
  }
  if (i != sent.size()) return foretold_.what + ": the clipboard's text runs on past the model's";
  return {};
}

std::string MusicModel::checkCells(const Program& p) const {
  const Foretold& f = foretold_;
  if (!f.piece) return {};
  const TabDocument& piece = p.state.Document;
  for (int i = 0; i < kCells; ++i) {
    if (piece[i] == (*f.piece)[i]) continue;
    return f.what + ": the piece holds '" + piece[i] + "' at " + CellText(i) +
           " where the model has '" + (*f.piece)[i] + "'";
  }
  return {};
}

// A Delete without a selection empties the cursor's cell, or its column on
// the staff when the cursor shows a bar.
std::string MusicModel::checkErase(const Program& p) const {
  const Foretold& f = foretold_;
  const TabDocument& before = *f.piece;
  const TabDocument& piece = p.state.Document;
  const Place& at = f.erasedAt;
  const std::string where =
      " (staff " + std::to_string(at.staff + 1) + ", column " + std::to_string(at.column + 1) + ")";
  const int cursorCell = CellIndex(at.staff, at.stringRow, at.column);
  // A cell that was empty already may stay so; only text that was there has to go.
  if (!before[cursorCell].empty() && !piece[cursorCell].empty()) {
    return f.what + ": a Delete typed at the editor left the text under the cursor" + where;
  }
  for (int i = 0; i < kCells; ++i) {
    if (piece[i] == before[i]) continue;
    const CellPlace place = PlaceOfCell(i);
    // A changed cell must now be empty and share the cursor's staff and column, which allows for
    // both the single cell and the whole bar.
    if (!piece[i].empty() || place.staff != at.staff || place.column != at.column) {
      return f.what + ": a Delete typed at the editor changed more than the cursor's cell or bar" +
             where;
    }
  }
  return {};
}

std::string MusicModel::checkCursor(const Program& p) const {
  const Foretold& f = foretold_;
  if (!f.cursorKnown) return {};
  const Place now = PlaceOf(p.state);
  const Place& want = f.cursor;
  // Where a removal may have scrolled the view to a place not foretold, the view is left out but
  // staff, string row and column still count.
  const bool same = now.staff == want.staff && now.stringRow == want.stringRow &&
                    now.column == want.column && (!f.viewKnown || now.viewTop == want.viewTop);
  if (same) return {};
  const auto told = [](const Place& at) {
    return "staff " + std::to_string(at.staff + 1) + ", string row " +
           std::to_string(at.stringRow) + ", column " + std::to_string(at.column + 1) +
           " (the view from staff " + std::to_string(at.viewTop + 1) + ")";
  };
  return f.what + ": the cursor is at " + told(now) + ", the model's at " + told(want);
}

std::string MusicModel::checkSelection(const Program& p) const {
  if (!marking_.known) return {};
  const std::optional<MusicRange> range = SelectedRange(p.state);
  // Measured to the program's own cursor, so this tests the anchor and kind of the selection; the
  // cursor itself is checkCursor's matter.
  const std::optional<Stretch> own = selected(PlaceOf(p.state));
  const std::optional<Stretch> program =
      range ? std::optional<Stretch>(StretchOf(*range)) : std::nullopt;
  if (program == own) return {};
  return "the selection is " + Told(program) + ", the model's " + Told(own);
}

std::string MusicModel::checkColours(const Program& p) const {
  if (!marking_.known || !p.stavesShown() || p.editorScreenLost) return {};
  const ProgramState& s = p.state;
  const std::optional<Stretch> own = selected(PlaceOf(s));
  const Screen& screen = p.console.screen();
  for (const int staff : {s.ViewTop, s.ViewBottom()}) {
    const int firstRow = staff == s.ViewTop ? kUpperStaffRow : kLowerStaffRow;
    for (int stringRow = 0; stringRow < kStrings; ++stringRow) {
      const int row = firstRow + stringRow;
      for (int column = 0; column < kColumns; ++column) {
        const int col = kFirstCellColumn + column;
        // The cell under the cursor is passed over; each other cell on the two staves in view must
        // be in the selected colour exactly when the model's stretch holds it.
        if (ScreenPlace{row, col} == s.EditorCursor) continue;
        const bool shown = (screen.cell(row, col).attr & 15) == kSelectedColour;
        if (shown == (own && own->holds(staff, column))) continue;
        return "the screen shows staff " + std::to_string(staff + 1) + ", string row " +
               std::to_string(stringRow) + ", column " + std::to_string(column + 1) +
               (shown ? " selected" : " unselected") + ", the model's selection is " + Told(own);
      }
    }
  }
  return {};
}

std::string MusicModel::checkCopy(const Program& p) const {
  if (!copy_.known) return {};
  const MusicClip& clip = p.state.Copied;
  const Taken& own = copy_.taken;
  const auto told = [](bool staves, int width) {
    return width == 0 ? std::string("nothing")
                      : std::to_string(width) + (staves ? " staves" : " columns");
  };
  const std::size_t lineLength = own.staves ? kColumns : static_cast<std::size_t>(own.width);
  if (clip.width != own.width || (own.width > 0 && clip.staves != own.staves) ||
      clip.cells.size() != own.lines.size() * lineLength) {
    return "the copy holds " + told(clip.staves, clip.width) + ", the model's " +
           told(own.staves, own.width);
  }
  if (!copyDue_) return {};
  for (std::size_t l = 0; l < own.lines.size(); ++l) {
    for (std::size_t k = 0; k < lineLength; ++k) {
      if (clip.cells[l * lineLength + k] == own.lines[l][k]) continue;
      return "the copy holds '" + clip.cells[l * lineLength + k] + "' at line " +
             std::to_string(l + 1) + ", cell " + std::to_string(k + 1) + " of its " +
             told(own.staves, own.width) + ", the model's '" + own.lines[l][k] + "'";
    }
  }
  return {};
}

}  // namespace fretix::soak
