#include "history_model.h"

#include "core/screen_layout.h"
#include "core/staves.h"
#include "editor_waits.h"
#include "history_probe.h"
#include "keyboard_probe.h"
#include "piece/edit_history.h"

namespace fretix::soak {
namespace {

constexpr char kCtrlR = 18;
// A fingerprint no piece has (near enough).
constexpr uint64_t kUnknown = 0;

// FNV-1a over every cell, its length first so that texts cannot run into
// one another.
uint64_t Fingerprint(const TabDocument& piece) {
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](uint8_t b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  for (const TabCell& text : piece) {
    mix(static_cast<uint8_t>(text.size()));
    for (const char c : text) mix(static_cast<uint8_t>(c));
  }
  return h;
}

int FirstDifference(const TabDocument& a, const TabDocument& b) {
  for (int i = 0; i < kCells; ++i) {
    if (a[i] != b[i]) return i;
  }
  return -1;
}

std::string CursorOffCell(const ProgramState& s, int index) {
  const CellPlace place = PlaceOfCell(index);
  const std::string where = "staff " + std::to_string(place.staff + 1) + ", string row " +
                            std::to_string(place.stringRow) + ", column " +
                            std::to_string(place.column);
  if (place.staff != s.ViewTop && place.staff != s.ViewBottom()) {
    return "the first cell changed (" + where + ") is out of view";
  }
  const int row = (place.staff == s.ViewTop ? kUpperStaffRow : kLowerStaffRow) + place.stringRow;
  if (s.EditorCursor != ScreenPlace{row, kFirstCellColumn + place.column}) {
    return "the cursor is not on the first cell changed (" + where + ")";
  }
  return {};
}

// The Delete of the cursor block, which the editor takes as a change of its
// own; with Shift, Ctrl or Alt, or from the keypad, it is an ordinary key.
bool IsEditorDelete(const KeyEvent& key) {
  return key.scan == scan::kDelete && key.extended && !key.paste && !key.shift && !key.ctrl &&
         !key.alt;
}

// The key the cycle about to start runs: the next one, or, behind an Esc
// that ends a selection, the one after it (an Alt+key taken apart).
std::string KeyOfTheCycle(const Program& p) {
  const Keyboard& kb = p.console.keyboard();
  std::string key = KeyboardProbe::keyAt(kb, 0);
  if (key == "\x1b" && p.state.Marked.active) key = KeyboardProbe::keyAt(kb, 1);
  return key;
}

}  // namespace

void HistoryModel::typed(const Program& p, const std::vector<KeyEvent>& keys) {
  if (keys.empty()) return;
  uint64_t deletes = 0;
  for (const KeyEvent& key : keys) deletes += IsEditorDelete(key) ? 1 : 0;
  deletesTyped_ += deletes;
  const bool idle = !inCycle_ && EditorIdle(p);
  if (keys.size() == 1 && deletes == 1 && idle && !keysHeld_) {
    const ProgramState& s = p.state;
    loneDelete_ = {true, s.Document, CursorStaff(s), s.EditorCursor.col - kFirstCellColumn};
    ++counts_.loneDeletes;
  }
  // A key typed while a command runs, or over another screen, may be a
  // press its trap holds until the editor takes keys again (a move, say,
  // that runs before a Delete typed later).
  if (!idle) keysHeld_ = true;
}

// What the Delete did to the piece is the music model's to check; here,
// that it was one change, or none when it changed nothing.
std::string HistoryModel::checkLoneDelete(const Program& p, uint64_t made) const {
  const LoneDelete& d = loneDelete_;
  const bool changed = p.state.Document != d.before;
  if (made == (changed ? 1u : 0u)) return {};
  return "a Delete typed at the editor made " + std::string(changed ? "a" : "no") +
         " change and the history recorded " + std::to_string(made) + " (staff " +
         std::to_string(d.staff + 1) + ", column " + std::to_string(d.column) + ")";
}

std::string HistoryModel::observe(const Program& p, bool cycleStarts) {
  const TabDocument& piece = p.state.Document;
  const uint64_t made = HistoryProbe::recorded(p.history) - recorded_;
  // The Deletes typed since the last look, and one from before that its
  // trap may have held until the editor took keys again: a command that
  // starts after an idle look comes after that.
  const uint64_t deletes = deletesTyped_ + (deleteHeld_ ? 1 : 0);
  const bool heldOnesRan = cycleStarts && idleLook_;
  deleteHeld_ = (deleteHeld_ || deletesTyped_ > 0) && !heldOnesRan;
  if (heldOnesRan) keysHeld_ = false;
  deletesTyped_ = 0;
  recorded_ = HistoryProbe::recorded(p.history);
  if (loneDelete_.due) {
    loneDelete_.due = false;
    if (std::string broken = checkLoneDelete(p, made); !broken.empty()) return broken;
  }
  if (!started_) {
    started_ = true;
    last_ = piece;
    pieces_.assign(1, Fingerprint(piece));
    at_ = 0;
    return {};
  }
  if (made == 0) {
    if (piece != last_) return "the piece changed and the history recorded no change";
    return {};
  }
  if (made > deletes + 1) {
    return "the history recorded " + std::to_string(made) +
           " changes where the session saw one command and typed " + std::to_string(deletes) +
           " Deletes";
  }
  if (made == 1 && piece == last_) return "the history recorded a change of nothing";
  last_ = piece;
  pieces_.resize(at_ + 1);
  for (uint64_t n = 1; n < made; ++n) pieces_.push_back(kUnknown);
  pieces_.push_back(Fingerprint(piece));
  at_ = pieces_.size() - 1;
  // The start and ten thousand changes after it.
  while (pieces_.size() > EditHistory::kMaxChanges + 1) {
    pieces_.pop_front();
    --at_;
  }
  undoRun_ = 0;
  return {};
}

std::string HistoryModel::look(const Program& p) {
  if (inCycle_) return {};
  std::string broken = observe(p);
  idleLook_ = EditorIdle(p);
  if (!broken.empty()) return broken;
  return countsDiffer(p);
}

std::string HistoryModel::beforeCycle(const Program& p) {
  std::string broken = observe(p, true);
  idleLook_ = false;
  inCycle_ = true;
  step_ = Step::None;
  // A paste waiting goes before the keys.
  if (p.state.ErrorContext == FileCommandUnderWay::kNone &&
      !KeyboardProbe::hasPaste(p.console.keyboard())) {
    const std::string key = KeyOfTheCycle(p);
    if (key == "u") step_ = Step::Undo;
    if (key == std::string(1, kCtrlR)) step_ = Step::Redo;
  }
  drawsBefore_ = p.screenDraws;
  cursorBefore_ = p.state.EditorCursor;
  viewTopBefore_ = p.state.ViewTop;
  return broken;
}

std::string HistoryModel::abandonCycle(const Program& p) {
  inCycle_ = false;
  return observe(p);
}

std::string HistoryModel::afterCycle(const Program& p) {
  inCycle_ = false;
  std::string broken = step_ == Step::None ? observe(p) : checkStep(p);
  if (broken.empty()) broken = countsDiffer(p);
  return broken;
}

// Told as soon as the two accounts part, rather than only when an undo
// reaches the place.
std::string HistoryModel::countsDiffer(const Program& p) const {
  const std::size_t undoable = HistoryProbe::undoable(p.history);
  const std::size_t redoable = HistoryProbe::redoable(p.history);
  const std::size_t ahead = pieces_.size() - 1 - at_;
  if (undoable == at_ && redoable == ahead) return {};
  return "the history holds " + std::to_string(undoable) + " changes to undo and " +
         std::to_string(redoable) + " to redo, the test's account " + std::to_string(at_) +
         " and " + std::to_string(ahead);
}

std::string HistoryModel::checkStep(const Program& p) {
  const bool undo = step_ == Step::Undo;
  const char* what = undo ? "undo" : "redo";
  const bool nothing = undo ? at_ == 0 : at_ + 1 == pieces_.size();
  const TabDocument& piece = p.state.Document;
  if (HistoryProbe::recorded(p.history) != recorded_)
    return std::string(what) + " recorded a change";
  if (nothing) {
    ++(undo ? counts_.idleUndos : counts_.idleRedos);
    if (piece != last_) return std::string(what) + " with nothing to do changed the piece";
    if (p.screenDraws != drawsBefore_) return std::string(what) + " with nothing to do redrew";
    if (p.state.EditorCursor != cursorBefore_ || p.state.ViewTop != viewTopBefore_) {
      return std::string(what) + " with nothing to do moved the cursor or the view";
    }
    return {};
  }
  const std::size_t to = undo ? at_ - 1 : at_ + 1;
  if (pieces_[to] == kUnknown) pieces_[to] = Fingerprint(piece);
  if (Fingerprint(piece) != pieces_[to]) {
    return std::string(what) + " left another piece than the one " + std::to_string(to) +
           " changes into the history";
  }
  const int first = FirstDifference(last_, piece);
  if (first < 0) return std::string(what) + " changed nothing";
  if (std::string off = CursorOffCell(p.state, first); !off.empty()) return what + (": " + off);
  at_ = to;
  last_ = piece;
  if (undo) {
    ++counts_.undos;
    if (++undoRun_ > counts_.deepestUndo) counts_.deepestUndo = undoRun_;
  } else {
    ++counts_.redos;
    undoRun_ = 0;
  }
  return {};
}

}  // namespace fretix::soak
