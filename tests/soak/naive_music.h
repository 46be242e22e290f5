// The column and staff commands worked out again the slow, plain way, one
// cell at a time over a copy of the piece, for the random session to hold
// the program's results against. Nothing here calls the program's own
// functions for moving music, so that a fault there shows as a difference.
#pragma once

#include <string>
#include <vector>

#include "piece/tab_document.h"

namespace fretix::soak {

// What a command works on: columns of one staff, or whole staves.
struct Stretch {
  bool staves = false;
  int firstStaff = 0;
  int lastStaff = 0;
  int firstColumn = 0;
  int lastColumn = kColumns - 1;

  bool operator==(const Stretch&) const = default;
  bool holds(int staff, int column) const {
    return staff >= firstStaff && staff <= lastStaff && column >= firstColumn &&
           column <= lastColumn;
  }
  int width() const { return staves ? lastStaff - firstStaff + 1 : lastColumn - firstColumn + 1; }
  // "columns 3 to 7 of staff 2", "staves 4 to 5", counted from 1.
  std::string told() const;
};

Stretch ColumnsOf(int staff, int from, int to);
Stretch StavesOf(int from, int to);

// Music taken out: for columns, one line a string row (high E first) of
// `width` cells; for staves, six lines a staff of a whole staff's cells.
struct Taken {
  bool staves = false;
  int width = 0;  // 0: nothing taken yet
  std::vector<std::vector<TabCell>> lines;
};

Taken TakeCopy(const TabDocument& piece, const Stretch& stretch);
// The rest of the staff (or piece) closes up; empty ones come in at the end.
void CutAway(TabDocument& piece, const Stretch& stretch);
// Laid in at the column of the staff (columns) or before the staff
// (staves), what follows moving on; false, and nothing changed, when
// anything but an empty cell would pass the staff's end or staff 20.
bool LayIn(TabDocument& piece, int staff, int column, const Taken& taken);
Taken EmptyColumn();

// The text tab of the stretch as the clipboard gets it: for each staff,
// each string line labelled and framed as the text output draws it, each
// followed by a line end, and for staves a blank line after each staff. A
// character outside printable ASCII (drawn as some other glyph) is a zero
// byte here, standing for whatever glyph the text has in its place.
std::string ShownText(const TabDocument& piece, const Stretch& stretch);

// What moving the frets of a stretch by a semitone did: the message the
// program must show for it (empty for none), and whether it refused.
struct FretMove {
  bool refused = false;
  std::string message;
  int moved = 0;
};
FretMove MoveFrets(TabDocument& piece, const Stretch& stretch, int semitones);

}  // namespace fretix::soak
