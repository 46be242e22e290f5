/*
 * Turns the document's cells into characters on the two visible staves. LineImage works out a
 * whole string line in memory, and both repainting and looking up a single character read from it.
 * DrawCell writes one cell straight to the screen without the selection's colour, so a full redraw
 * draws the cells first and then repaints the marked columns. It also needs bare staff lines
 * underneath, since an empty cell writes nothing.
 */
#include "core/staves.h"

#include "core/main_screen.h"
#include "core/selection.h"

namespace fretix {
namespace {

constexpr int kBareColour = 15;
constexpr int kNoteColour = 14;
constexpr int kSelectedColour = 10;

int CellColour(const TabCell& text) {
  return text == "-" ? kBareColour : kNoteColour;
}

int StaffShownAt(const ProgramState& state, int screenRow) {
  return screenRow >= kLowerStaffRow ? state.ViewBottom() : state.ViewTop;
}

}  // namespace

int StaffFirstRow(int cursorRow) {
  return cursorRow >= kLowerStaffRow ? kLowerStaffRow : kUpperStaffRow;
}

int CursorStaff(const ProgramState& state) {
  return StaffShownAt(state, state.EditorCursor.row);
}

int CursorColumn(const ProgramState& state) {
  return state.EditorCursor.col - kFirstCellColumn;
}

// With ViewTop at 2, a cursor at row 11, column 7 is on staff 3, string row 2, column 2.
int CursorCellIndex(const ProgramState& state) {
  const auto [row, col] = state.EditorCursor;
  return CellIndex(CursorStaff(state), row - StaffFirstRow(row), col - kFirstCellColumn);
}

StringLineImage LineImage(const ProgramState& state, int screenRow) {
  StringLineImage image{};
  const int staff = StaffShownAt(state, screenRow);
  const int first = CellIndex(staff, screenRow - StaffFirstRow(screenRow), 0);
  for (int column = 0; column < kColumns; ++column) {
    const TabCell& text = state.Document[first + column];
    const int colour = CellColour(text);
    // An empty cell leaves the image as it is, so a "12" at column 4 still shows its 2 at column
    // 5, while a "7" there would replace it. Text beyond the last column is cut.
    for (std::size_t k = 0; k < text.size() && column + k < kColumns; ++k) {
      image[column + k] = {text[k], colour};
    }
  }
  // The selection comes last, so its colour wins over the cells' colours while the characters
  // stay.
  if (const std::optional<MusicRange> marked = SelectedRange(state)) {
    for (int column = 0; column < kColumns; ++column) {
      if (marked->holds(staff, column)) image[column].colour = kSelectedColour;
    }
  }
  return image;
}

// The whole line is built for one character, since that character may belong to a longer text
// starting further left. The place must lie on a string line, in columns 5 to 72.
ShownChar ShownAt(const ProgramState& state, ScreenPlace place) {
  return LineImage(state, place.row)[place.col - kFirstCellColumn];
}

void DrawCell(Program& p, int index) {
  const TabCell& text = p.state.Document[index];
  if (text.empty() || !p.stavesShown()) return;
  const CellPlace place = PlaceOfCell(index);
  // Whatever is not on the lower staff goes to the upper half, so the index must belong to a
  // visible staff.
  const int firstRow = place.staff == p.state.ViewBottom() ? kLowerStaffRow : kUpperStaffRow;
  p.writeAt(firstRow + place.stringRow, kFirstCellColumn + place.column, CellColour(text), text);
  p.screen().setColour(kBareColour);
}

void DrawBareCell(Program& p, ScreenPlace place) {
  if (p.stavesShown()) p.writeAt(place.row, place.col, kBareColour, "-");
}

void RedrawStaves(Program& p) {
  const int first = p.state.ViewTop * kCellsPerStaff;
  // Rising indexes run left to right along a string, so a cell covers what its left neighbour runs
  // over it, just as in LineImage.
  for (int i = first; i < first + 2 * kCellsPerStaff; ++i) DrawCell(p, i);
  if (const std::optional<MusicRange> marked = SelectedRange(p.state)) {
    for (const int staff : {p.state.ViewTop, p.state.ViewBottom()}) {
      if (staff >= marked->firstStaff && staff <= marked->lastStaff) {
        RepaintColumns(p, staff, marked->firstColumn, marked->lastColumn);
      }
    }
  }
}

// Unlike DrawCell this writes the dashes of empty cells too, so it also removes old text and an
// old selection colour. The columns must lie within 0 to 67.
void RepaintColumns(Program& p, int staff, int firstColumn, int lastColumn) {
  const ProgramState& s = p.state;
  if (!p.stavesShown() || (staff != s.ViewTop && staff != s.ViewBottom())) return;
  const int firstRow = staff == s.ViewTop ? kUpperStaffRow : kLowerStaffRow;
  for (int row = firstRow; row < firstRow + kStrings; ++row) {
    const StringLineImage line = LineImage(s, row);
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const ShownChar shown = line[column];
      p.writeAt(row, kFirstCellColumn + column, shown.colour, std::string_view(&shown.ch, 1));
    }
  }
  p.screen().setColour(kBareColour);
}

void RebuildEditorScreen(Program& p) {
  // The main screen goes first, as it clears everything and lays the bare lines that the cells are
  // drawn on.
  DrawMainScreen(p);
  RedrawStaves(p);
}

}  // namespace fretix
