#include "piece/piece_log.h"

#include <algorithm>
#include <utility>

namespace fretix {

void PieceLog::put(TabDocument& piece, int index, std::string_view text, bool noted) {
  TabCell& cell = piece[index];
  if (cell == text) return;
  for (auto& [name, differs] : files_) {
    const auto it = differs.find(index);
    if (it == differs.end()) {
      differs.emplace(index, cell);
    } else if (it->second == text) {
      // Written back to the text the file holds.
      differs.erase(it);
    }
  }
  filled_ += static_cast<int>(!text.empty()) - static_cast<int>(!cell.empty());
  if (noted && !noted_[index]) {
    noted_[index] = true;
    notes_.push_back({index, std::move(cell)});
  }
  cell.assign(text);
  ++generation_;
}

void PieceLog::takeNotes(std::vector<Note>& into) {
  into.clear();
  std::swap(into, notes_);
  for (const Note& note : into) noted_[note.index] = false;
  // A command mostly writes its cells in order, one or a line of them.
  const auto byCell = [](const Note& a, const Note& b) { return a.index < b.index; };
  if (!std::is_sorted(into.begin(), into.end(), byCell))
    std::sort(into.begin(), into.end(), byCell);
}

void PieceLog::fileHolds(const std::string& name) {
  name_ = {name, false};
  files_[name].clear();
}

void PieceLog::nameWithoutFile(const std::string& name) {
  name_ = {name, false};
  const auto it = files_.find(name);
  if (it != files_.end()) files_.erase(it);
}

bool PieceLog::unsaved() const {
  if (!name_.provisional) {
    const auto it = files_.find(name_.text);
    if (it != files_.end()) return !it->second.empty();
  }
  return filled_ > 0;
}

void PieceLog::recount(const TabDocument& piece) {
  filled_ = static_cast<int>(
      std::count_if(piece.begin(), piece.end(), [](const TabCell& c) { return !c.empty(); }));
}

}  // namespace fretix
