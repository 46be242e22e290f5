/*
 * Paints the solver's result over a captured column in a fixed order. The capture comes first,
 * since it flashes digits on the screen that is already showing, and only a confirmed one lets
 * anything else be drawn. Then come the frame, the notes, the empty table and last the solved
 * rows, each written over part of what was there before. The captured texts feed both the notes
 * row and the solution.
 */
#include "chords/chord_solver_screen.h"

#include <optional>
#include <string>
#include <string_view>

#include "chords/chord_file_folder.h"
#include "chords/column_capture.h"
#include "music/chart_search.h"
#include "music/chord_chart.h"
#include "music/chord_solution.h"
#include "music/column_notes.h"
#include "music/fret_value.h"
#include "music/note_names.h"
#include "text/cp437.h"

namespace fretix {
namespace {

constexpr int kFrameColour = 5;
constexpr int kNotesColour = 14;
constexpr int kTableColour = 15;
constexpr int kNotesRow = 13;
constexpr int kFirstNoteColumn = 37;  // under the low E string's name
constexpr int kFirstTableRow = 4;
constexpr int kRootColumn = 8;
constexpr int kIntervalsColumn = 13;

constexpr std::string_view kEmptyFrameRow =
    "   ║                                                                   ║  "_cp437;

void DrawSolverFrame(Program& p) {
  p.writeAt(1, 1, kFrameColour,
            "   ╔══Chord Solver═════════════════════════════════════════════════════╗  "_cp437);
  for (int row = 2; row <= 11; ++row) p.writeAt(row, 1, kEmptyFrameRow);
  p.writeAt(12, 1,
            "   ║                               ╔══E══╦══A══╦══D══╦══G══╦══B══╦══E══╣  "_cp437);
  p.writeAt(13, 1,
            "   ║                         Notes:║     ║     ║     ║     ║     ║     ║  "_cp437);
  p.writeAt(14, 1,
            "   ╚═══════════════════════════════╩═════╩═════╩═════╩═════╩═════╩═════╝  "_cp437);
}

void DrawNotesRow(Program& p, const NoteSlots& notes) {
  p.screen().setColour(kNotesColour);
  for (int k = 0; k < 6; ++k) {
    // Slot k starts at column 37 + 6k, so the sixth (k = 5) lands at 67; the step is a box five
    // wide plus its border. A NoNote slot keeps the frame's blank box.
    if (notes[k] != NoNote) p.writeAt(kNotesRow, kFirstNoteColumn + 6 * k, NotesRowName(notes[k]));
  }
}

void DrawEmptyTable(Program& p) {
  p.screen().setColour(kTableColour);
  p.writeAt(2, 5, " Root  │ Notes                            │ Possible Chords       "_cp437);
  p.writeAt(3, 5, "───────┼──────────────────────────────────┼───────────────────────"_cp437);
  for (int i = 0; i < 6; ++i) {
    p.writeAt(kFirstTableRow + i, 5,
              "       │                                  │                       "_cp437);
  }
}

// The file name goes in twice: once to find its folder, once as the last part of the path.
std::string ChordChartPath(const Program& p) {
  return ChordFileFolder(p.state.DefaultChordFolder, kChordChartFile) + "/" + kChordChartFile;
}

// A long list of intervals (six notes) runs on past its column; the names
// written after it cover its end.
void DrawTableRow(Program& p, int screenRow, const SolverRow& row) {
  // Without a root only these two columns are skipped; whatever row.names holds is still written
  // below.
  if (row.root != NoNote) {
    p.writeAt(screenRow, kRootColumn, row.rootEntry);
    p.writeAt(screenRow, kIntervalsColumn, row.intervals);
  }
  p.writeAt(screenRow, kChordNamesColumn, JoinedChordNames(row.names));
}

void ShowSolution(Program& p, FullScreen& screen) {
  const std::optional<StringTexts> texts = ChordColumnCapture(p, screen, p.state.SolverTolerance);
  if (!texts) return;
  DrawSolverFrame(p);
  DrawNotesRow(p, SlotNotes(*texts));
  DrawEmptyTable(p);
  // Read only after a confirmed capture, so a cancelled one needs no chart file.
  const ChordSolution solution = SolveChordColumn(*texts, ReadChordChart(ChordChartPath(p)));
  for (int r = 0; r < 6; ++r) DrawTableRow(p, kFirstTableRow + r, solution.rows[r]);
  screen.waitForKey();
}

}  // namespace

// The screen is closed after a cancelled capture as well, as ShowSolution simply returns in both
// cases.
void RunChordSolver(Program& p) {
  FullScreen screen = OpenCaptureScreen(p);
  ShowSolution(p, screen);
  screen.close();
}

}  // namespace fretix
