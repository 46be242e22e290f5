// From the six string texts of a column to the notes it sounds and the list
// of its distinct notes, the roots the Chord Solver tries.
#pragma once

#include <array>
#include <string>

namespace fretix {

// One entry per slot: slot 0 the low E string (StringRow 5) to slot 5 the
// high E string (StringRow 0); a note 1 to 12 or NoNote.
using NoteSlots = std::array<int, 6>;

// The texts of one column, indexed by StringRow (0 = high E at the top of
// the staff, 5 = low E), as the column capture gives them.
using StringTexts = std::array<std::string, 6>;

// The note each string sounds: slot 5 - s takes the text of StringRow s.
NoteSlots SlotNotes(const StringTexts& textsByStringRow);

// The distinct notes of the slots in rising order, then NoNote entries.
NoteSlots DistinctNoteList(const NoteSlots& slots);

}  // namespace fretix
