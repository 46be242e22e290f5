/*
 * Puts typed keys into the cells under the cursor and draws them at once. Single notes and
 * freestyle text share StoreAtCursor, so both obey Chord Mode and the end of the staff; a measure
 * bar fills its column directly and leaves the cursor where it is.
 */
#include "editor/note_entry.h"

#include <string_view>

#include "core/screen_layout.h"
#include "core/staves.h"

namespace fretix {
namespace {

constexpr std::string_view kFreestylePrompt = "Type characters .... [Enter] when finished ";

// The common step of note and freestyle entry: the key code into the cell
// under the cursor, then one column on unless Chord Mode holds the cursor.
void StoreAtCursor(Program& p, std::string_view key) {
  ProgramState& s = p.state;
  const int i = CursorCellIndex(s);
  WriteCell(s, i, key);
  DrawCell(p, i);
  // At the last column the cursor stays put, so further keys overwrite that cell.
  if (!ChordModeOn(s) && s.EditorCursor.col < kLastCellColumn) s.EditorCursor.col += 1;
}

}  // namespace

bool IsNoteKey(std::string_view key) {
  // The size test comes first, so key[0] is not read from an empty key.
  return key.size() == 1 &&
         std::string_view("0123456789brhp/\\~xt").find(key[0]) != std::string_view::npos;
}

void EnterNote(Program& p, std::string_view key) {
  StoreAtCursor(p, key);
  p.screen().setColour(15);
}

// Every key but Enter is stored, even those IsNoteKey would turn down.
void FreestyleEntry(Program& p) {
  p.writeAt(kMessageRow, 1, kFreestylePrompt);
  while (true) {
    const std::string key = p.readKey();
    if (key == "\r") break;
    StoreAtCursor(p, key);
  }
  p.writeAt(kMessageRow, 1, std::string(kFreestylePrompt.size(), ' '));
}

void PlaceMeasureBar(Program& p) {
  ProgramState& s = p.state;
  const auto [row, col] = s.EditorCursor;
  const int firstRow = StaffFirstRow(row);
  const int staff = CursorStaff(s);
  for (int stringRow = 0; stringRow < kStrings; ++stringRow) {
    WriteCell(s, CellIndex(staff, stringRow, col - kFirstCellColumn), "|");
    p.writeAt(firstRow + stringRow, col, 15, "|");
  }
}

void ToggleChordMode(Program& p) {
  // Blanking the mark first serves the switch-off case, which draws nothing more.
  p.writeAt(kChordModeMarkRow, kChordModeMarkColumn, " ");
  if (!ChordModeOn(p.state)) {
    SetChordMode(p.state, true);
    p.writeAt(kChordModeMarkRow, kChordModeMarkColumn, 6, "C");
    p.screen().setColour(15);
  } else {
    SetChordMode(p.state, false);
  }
}

}  // namespace fretix
