/*
 * Solves one column in a chain: string texts become notes, the distinct notes become candidate
 * roots, and each root's interval signature is matched against the chart.
 */
#include "music/chord_solution.h"

#include "music/chart_search.h"
#include "music/fret_value.h"
#include "music/intervals.h"
#include "music/note_names.h"

namespace fretix {

ChordSolution SolveChordColumn(const StringTexts& textsByStringRow, const ChordChart& chart) {
  ChordSolution solution;
  solution.slotNotes = SlotNotes(textsByStringRow);
  solution.distinctNotes = DistinctNoteList(solution.slotNotes);
  std::string rootEntry;
  for (int r = 0; r < 6; ++r) {
    SolverRow& row = solution.rows[static_cast<std::size_t>(r)];
    row.root = solution.distinctNotes[static_cast<std::size_t>(r)];
    // Rows without a root come last and keep the entry set before them: with only C and E
    // sounding, rows 2 to 5 carry E's.
    if (row.root != NoNote) rootEntry = std::string(NoteEntry(row.root));
    row.rootEntry = rootEntry;
    const RootIntervals intervals = IntervalsAbove(solution.distinctNotes, r);
    row.intervals = intervals.text;
    row.signature = intervals.signature;
    row.names = FittingChordNames(chart, row.signature, row.rootEntry);
  }
  return solution;
}

}  // namespace fretix
