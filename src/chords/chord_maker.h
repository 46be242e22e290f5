// "C" (Write Chord): the Chord Maker, a list of the chord database's chords
// to write one into the cursor column, to remove one, or to add the cursor
// column's notes as a new chord.
#pragma once

#include "core/program.h"
#include "music/chord_database.h"

namespace fretix {

struct ChordMakerOutcome {
  enum Kind { ChordChosen, AddChosen, Cancelled };
  Kind kind = Cancelled;
  ChordRecord chord;  // the chosen chord, for ChordChosen
};

// The screen: the list with its blinking pointer, moved by the arrow keys
// (through ChordPickIndex); Enter chooses the chord or the add entry, "d"
// removes the chord after "Are You Sure? (y/n)", Esc leaves. A database of
// more than 109 chords shows its first 109; with 109 or more, the add entry
// says that the list is full. The editor screen is back when it returns.
ChordMakerOutcome RunChordMaker(Program& p);

// The command: the screen, then the chosen chord written into the cursor
// column, or a new chord added from it.
void ChordMakerCommand(Program& p);

}  // namespace fretix
