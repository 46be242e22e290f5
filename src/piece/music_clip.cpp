#include "piece/music_clip.h"

#include <algorithm>
#include <span>

namespace fretix {
namespace {

bool AllEmpty(std::span<const TabCell> cells) {
  return std::all_of(cells.begin(), cells.end(), [](const TabCell& c) { return c.empty(); });
}

std::span<TabCell> StringLine(TabDocument& piece, int staff, int stringRow) {
  return {piece.data() + CellIndex(staff, stringRow, 0), kColumns};
}

// Whether laying `inserted` into `line` at `at`, the rest moving on, pushes
// only empty cells past the line's end: those of the line from where the
// moved cells pass it, and those of `inserted` that land past it.
bool Fits(std::span<const TabCell> line, std::size_t at, std::span<const TabCell> inserted) {
  const std::size_t n = line.size();
  const std::size_t w = inserted.size();
  const std::size_t lineDropped = std::max(at, n - std::min(n, w));
  const std::size_t insertedDropped = std::min(w, n - at);
  return AllEmpty(line.subspan(lineDropped)) && AllEmpty(inserted.subspan(insertedDropped));
}

// Lays `inserted` into `line` at `at`, the rest moving on; what passes the
// line's end goes. The same for a string line's cells and the piece's staves.
void InsertInto(std::span<TabCell> line, std::size_t at, std::span<const TabCell> inserted) {
  const std::size_t n = line.size();
  const std::size_t w = std::min(inserted.size(), n - at);
  const auto from = line.begin() + static_cast<std::ptrdiff_t>(at);
  std::move_backward(from, line.end() - static_cast<std::ptrdiff_t>(w), line.end());
  std::copy_n(inserted.begin(), w, from);
}

void RemoveFrom(std::span<TabCell> line, std::size_t first, std::size_t count) {
  const auto from = line.begin() + static_cast<std::ptrdiff_t>(first);
  const auto after = from + static_cast<std::ptrdiff_t>(count);
  const auto tail = std::move(after, line.end(), from);
  std::for_each(tail, line.end(), [](TabCell& c) { c.clear(); });
}

}  // namespace

MusicClip CopyMusic(const TabDocument& piece, const MusicRange& range) {
  MusicClip clip{range.staves, range.width(), {}};
  if (range.staves) {
    const auto first = piece.begin() + CellIndex(range.firstStaff, 0, 0);
    clip.cells.assign(first, first + static_cast<std::ptrdiff_t>(range.width()) * kCellsPerStaff);
    return clip;
  }
  clip.cells.reserve(static_cast<std::size_t>(kStrings) * static_cast<std::size_t>(range.width()));
  for (int s = 0; s < kStrings; ++s) {
    const auto first = piece.begin() + CellIndex(range.firstStaff, s, range.firstColumn);
    clip.cells.insert(clip.cells.end(), first, first + range.width());
  }
  return clip;
}

void RemoveMusic(TabDocument& piece, const MusicRange& range) {
  const auto count = static_cast<std::size_t>(range.width());
  if (range.staves) {
    RemoveFrom(piece, static_cast<std::size_t>(range.firstStaff) * kCellsPerStaff,
               count * kCellsPerStaff);
    return;
  }
  for (int s = 0; s < kStrings; ++s) {
    RemoveFrom(StringLine(piece, range.firstStaff, s), static_cast<std::size_t>(range.firstColumn),
               count);
  }
}

bool InsertMusic(TabDocument& piece, int staff, int column, const MusicClip& clip) {
  if (clip.empty()) return true;
  if (clip.staves) {
    const auto at = static_cast<std::size_t>(staff) * kCellsPerStaff;
    if (!Fits(piece, at, clip.cells)) return false;
    InsertInto(piece, at, clip.cells);
    return true;
  }
  const auto width = static_cast<std::size_t>(clip.width);
  const auto at = static_cast<std::size_t>(column);
  const auto own = [&clip, width](int s) {
    return std::span<const TabCell>(clip.cells).subspan(static_cast<std::size_t>(s) * width, width);
  };
  // Every string is looked at before any moves, so that a refusal changes nothing.
  for (int s = 0; s < kStrings; ++s) {
    if (!Fits(StringLine(piece, staff, s), at, own(s))) return false;
  }
  for (int s = 0; s < kStrings; ++s) InsertInto(StringLine(piece, staff, s), at, own(s));
  return true;
}

bool InsertEmptyColumn(TabDocument& piece, int staff, int column) {
  const MusicClip blank{false, 1, std::vector<TabCell>(kStrings)};
  return InsertMusic(piece, staff, column, blank);
}

}  // namespace fretix
