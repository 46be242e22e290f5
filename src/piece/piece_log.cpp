#include "piece/piece_log.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace fretix {

void PieceLog::put(TabDocument& piece, int index, std::string_view text, bool noted) {
  TabCell& cell = piece[index];
  if (cell == text) return;
  if (named_ || !files_.empty()) keepFileText(index, cell, text);
  filled_ += static_cast<int>(!text.empty()) - static_cast<int>(!cell.empty());
  if (noted && !noted_[index]) {
    noted_[index] = true;
    notes_.push_back({index, std::move(cell)});
  }
  cell.assign(text);
  ++generation_;
  recent_[generation_ % kRecentWrites] = static_cast<uint16_t>(index);
}

const TabCell& PieceLog::fileTextIn(const std::vector<Held>& kept, const TabCell& text) const {
  for (const Held& held : kept) {
    if (held.until > namedAt_) return held.text;
  }
  return text;
}

// The cell that holds `cell` is about to hold `text`, as write count
// generation_ + 1: the count of cells that differ from the file of the
// name follows, and the old text is kept for the files before the write.
// One look for the cell's old texts serves both.
void PieceLog::keepFileText(int index, const TabCell& cell, std::string_view text) {
  auto it = held_.find(index);
  if (named_) {
    const TabCell& held = it == held_.end() ? cell : fileTextIn(it->second, cell);
    differing_ += static_cast<int>(held != text) - static_cast<int>(held != cell);
  }
  if (files_.empty()) return;
  if (it == held_.end()) it = held_.try_emplace(index).first;
  std::vector<Held>& kept = it->second;
  if (!kept.empty() && kept.back().until > lastFile_) return;
  kept.push_back({generation_ + 1, cell});
  if (++heldTexts_ >= sortOutAt_) keepOnlyNeeded();
}

// An old text is needed while a file kept was read or written after the
// text before it went and before it went itself.
void PieceLog::keepOnlyNeeded() {
  std::vector<uint64_t> times;
  times.reserve(files_.size());
  for (const auto& file : files_) times.push_back(file.second);
  std::sort(times.begin(), times.end());
  heldTexts_ = 0;
  for (auto it = held_.begin(); it != held_.end();) {
    std::vector<Held>& kept = it->second;
    uint64_t since = 0;
    std::size_t left = 0;
    for (std::size_t at = 0; at < kept.size(); ++at) {
      const auto file = std::lower_bound(times.begin(), times.end(), since);
      since = kept[at].until;
      if (file == times.end() || *file >= kept[at].until) continue;
      if (left != at) kept[left] = std::move(kept[at]);
      ++left;
    }
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(left), kept.end());
    heldTexts_ += it->second.size();
    it = kept.empty() ? held_.erase(it) : std::next(it);
  }
  sortOutAt_ = std::max(kSortOutFloor, 2 * heldTexts_);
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
  files_[name] = generation_;
  lastFile_ = generation_;
  named_ = true;
  namedAt_ = generation_;
  differing_ = 0;
}

void PieceLog::nameWithoutFile(const std::string& name) {
  name_ = {name, false};
  const auto it = files_.find(name);
  if (it != files_.end()) files_.erase(it);
  named_ = false;
}

void PieceLog::setName(PieceName name, const TabDocument& piece) {
  if (name == name_) return;
  name_ = std::move(name);
  const auto file = files_.find(name_.text);
  named_ = file != files_.end();
  if (!named_) return;
  namedAt_ = file->second;
  differing_ = 0;
  for (const auto& [index, kept] : held_) {
    differing_ += static_cast<int>(fileTextIn(kept, piece[index]) != piece[index]);
  }
}

bool PieceLog::unsaved() const {
  if (!name_.provisional && named_) return differing_ > 0;
  return filled_ > 0;
}

void PieceLog::recount(const TabDocument& piece) {
  // Any cell may have changed.
  knownFrom_ = ++generation_;
  filled_ = static_cast<int>(
      std::count_if(piece.begin(), piece.end(), [](const TabCell& c) { return !c.empty(); }));
}

}  // namespace fretix
