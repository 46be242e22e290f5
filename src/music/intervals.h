// The notes of a column as intervals above one of them, and the number by
// which a set of intervals is compared with the chord chart.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "music/column_notes.h"

namespace fretix {

// Two characters per interval number, 1 (root) to 12 (major seventh).
inline constexpr std::string_view IntervalNameTable = "1 b22 b33 4 b55 b6 6b77 ";

// The distance of a note above the root in semitones, plus 1: 1 to 12.
// Both are notes 1 to 12.
int IntervalNumber(int root, int note);

// The name of interval 1 to 12 without its padding blank ("1", "b3", "6").
std::string_view IntervalName(int interval);

// The sum of the squares of the interval numbers; a 0 adds nothing.
int IntervalSignature(std::span<const int> intervals);

// The notes of a column seen from one root.
struct RootIntervals {
  // The notes as "C(1),E(3),G(5)": the root first, then the others in
  // rising interval order; empty when the root is NoNote.
  std::string text;
  // The IntervalSignature of the notes above the root; 0 when the root is
  // NoNote.
  int signature = 0;
};

// The intervals of every note of a DistinctNoteList above the entry at
// `position` (0 to 5).
RootIntervals IntervalsAbove(const NoteSlots& distinctNotes, int position);

}  // namespace fretix
