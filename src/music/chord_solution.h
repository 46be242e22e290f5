// The whole answer of the Chord Solver for one column, as plain values: the
// notes under the strings and the six rows of its table.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "music/chord_chart.h"
#include "music/column_notes.h"

namespace fretix {

struct SolverRow {
  // The DistinctNoteList entry of the row: a note or NoNote.
  int root = 0;
  // The root entry the row's names are written behind: the root's two
  // NoteNameTable characters, or for a row without a root the one left from
  // the last row that had one (empty when no string holds a note).
  std::string rootEntry;
  // The interval list ("C(1),E(3),G(5)") and its signature; empty and 0 for a
  // row without a root.
  std::string intervals;
  int signature = 0;
  // The chart names that match and fit, as FittingChordNames gives them.
  std::vector<std::string> names;
};

struct ChordSolution {
  NoteSlots slotNotes{};      // the note of each string, slot 0 = low E
  NoteSlots distinctNotes{};  // DistinctNoteList of the slots
  std::array<SolverRow, 6> rows{};
};

// Solves the column whose string texts are given by StringRow, against the
// chart.
ChordSolution SolveChordColumn(const StringTexts& textsByStringRow, const ChordChart& chart);

}  // namespace fretix
