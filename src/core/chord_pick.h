// The Chord Maker's selection, ChordPickIndex, as the cursor keys move it
// and the Chord Maker reads it: 0 while the Chord Maker is not up; 1 to 109
// the slot of a chord in its list (10 rows by 11 columns, filled column by
// column); 110 the [Add] entry; and the marks that Up and Left leave when
// they step off [Add], which the Chord Maker brings back onto the last
// chord.
#pragma once

namespace fretix {

inline constexpr int kChordListRoom = 109;
inline constexpr int kAddEntrySlot = 110;
inline constexpr int kSlotsPerListColumn = 10;
// A mark is this plus the slot the key would have reached: 1109 for Up,
// 1100 for Left.
inline constexpr int kPickMarkBase = 1000;

// The selection after each cursor key. Down and Right may run past [Add];
// the Chord Maker makes sense of what they leave.
int PickAfterUp(int pick);
int PickAfterDown(int pick);
int PickAfterLeft(int pick);
int PickAfterRight(int pick);

// The slot a mark stands for, or 0 when the pick is no mark.
int MarkedSlot(int pick);

}  // namespace fretix
