// The fingering text of the chord database: one character per string at
// positions 1, 3, 5, 7, 9 and 11 (low E first), blanks between them, a blank
// at a string's place meaning no note.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "music/column_notes.h"

namespace fretix {

// The 11-character fingering of six cell texts given low E first (StringRow 5
// down to StringRow 0): each cell's one character, or a blank for a cell
// that does not read back the same from there (empty, longer than one
// character, or a character that the database cannot hold in a value).
std::string StoredFingering(const std::array<std::string, 6>& cellsLowFirst);

// The six cells a fingering writes, indexed by StringRow (0 = high E): the
// character at the string's position, or an empty cell where the fingering
// holds a blank or is too short to reach that position.
StringTexts FingeringCells(std::string_view fingering);

}  // namespace fretix
