// The Chord Maker's list: 10 rows by 11 columns of slots, filled column by
// column, the last slot being the add entry; and how a selection that the
// cursor keys moved is brought back onto a chord or the add entry.
#pragma once

#include "core/chord_pick.h"
#include "core/program_state.h"

namespace fretix {

// Slot k (1 to 110): its screen row, and the column its name starts at; the
// pointer stands in the column before the name.
ScreenPlace ChordSlotPlace(int slot);

// The selection `pick` after the cursor keys moved it, with `shown` chords
// in the list (0 to 109): a blank slot becomes the add entry, the markers
// that Up and Left leave when they leave the add entry become the last
// chord, and anything past the add entry becomes chord 1. With no chord in
// the list the add entry is all there is.
int SettleChordPick(int pick, int shown);

inline bool IsChordSlot(int pick, int shown) {
  return pick >= 1 && pick <= shown;
}

}  // namespace fretix
