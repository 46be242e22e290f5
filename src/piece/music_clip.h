// Copying, removing and inserting columns and staves: the piece's own
// functions, with no screen, for the editor to call.
#pragma once

#include <vector>

#include "piece/music_range.h"
#include "piece/tab_document.h"

namespace fretix {

// Music taken out of the piece: `width` columns (six strings each, laid
// string by string) or `width` whole staves.
struct MusicClip {
  bool staves = false;
  int width = 0;  // 0: nothing copied
  std::vector<TabCell> cells;

  bool empty() const { return width == 0; }
  bool operator==(const MusicClip&) const = default;
};

MusicClip CopyMusic(const TabDocument& piece, const MusicRange& range);

// Takes the range out: the rest of its staff moves left over columns, and
// empty columns come in at the staff's end; or the staves after it move up
// and empty staves come in at the end of the piece.
void RemoveMusic(TabDocument& piece, const MusicRange& range);

// Puts the clip in: columns at `column` of `staff`, the rest of the staff
// moving right; staves before `staff`, the staves from it moving down.
// Nothing changes and it returns false when a cell that holds anything would
// be pushed off the staff's end or past the last staff.
bool InsertMusic(TabDocument& piece, int staff, int column, const MusicClip& clip);

// One empty column, by the same rule.
bool InsertEmptyColumn(TabDocument& piece, int staff, int column);

}  // namespace fretix
