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
  lineGenerations_[index / kColumns] = ++generation_;
}

std::vector<PieceLog::Note> PieceLog::takeNotes() {
  std::vector<Note> notes = std::exchange(notes_, {});
  for (const Note& note : notes) noted_[note.index] = false;
  std::sort(notes.begin(), notes.end(),
            [](const Note& a, const Note& b) { return a.index < b.index; });
  return notes;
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
  // Every line may have changed.
  ++generation_;
  lineGenerations_.fill(generation_);
  filled_ = static_cast<int>(
      std::count_if(piece.begin(), piece.end(), [](const TabCell& c) { return !c.empty(); }));
}

}  // namespace fretix
