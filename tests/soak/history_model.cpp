#include "history_model.h"

#include "core/edit_history.h"
#include "core/screen_layout.h"

namespace fretix::soak {
namespace {

constexpr char kCtrlR = 18;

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

}  // namespace

void HistoryModel::observe(const Program& p) {
  const TabDocument& piece = p.state.Document;
  if (!started_) {
    started_ = true;
    last_ = piece;
    pieces_.assign(1, Fingerprint(piece));
    at_ = 0;
    return;
  }
  if (piece == last_) return;
  last_ = piece;
  pieces_.resize(at_ + 1);
  pieces_.push_back(Fingerprint(piece));
  ++at_;
  // The start and ten thousand changes after it.
  if (pieces_.size() > EditHistory::kMaxChanges + 1) {
    pieces_.pop_front();
    --at_;
  }
  undoRun_ = 0;
}

void HistoryModel::look(const Program& p) {
  if (!inCycle_) observe(p);
}

void HistoryModel::beforeCycle(const Program& p) {
  observe(p);
  inCycle_ = true;
  step_ = Step::None;
  if (p.state.ErrorContext == 0) {
    const std::string key = p.console.keyboard().nextKey();
    if (key == "u") step_ = Step::Undo;
    if (key == std::string(1, kCtrlR)) step_ = Step::Redo;
  }
  drawsBefore_ = p.screenDraws;
  cursorBefore_ = p.state.EditorCursor;
  viewTopBefore_ = p.state.ViewTop;
}

void HistoryModel::abandonCycle(const Program& p) {
  inCycle_ = false;
  observe(p);
}

std::string HistoryModel::afterCycle(const Program& p) {
  inCycle_ = false;
  if (step_ == Step::None) {
    observe(p);
    return {};
  }
  return checkStep(p);
}

std::string HistoryModel::checkStep(const Program& p) {
  const bool undo = step_ == Step::Undo;
  const char* what = undo ? "undo" : "redo";
  const bool nothing = undo ? at_ == 0 : at_ + 1 == pieces_.size();
  const TabDocument& piece = p.state.Document;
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
