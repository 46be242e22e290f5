// The piece of tablature: twenty staves of six string lines of 68 cells.
#pragma once

#include <array>
#include <string>

namespace fretix {

inline constexpr int kStaves = 20;
inline constexpr int kStrings = 6;
inline constexpr int kColumns = 68;
inline constexpr int kCellsPerStaff = kStrings * kColumns;  // 408
inline constexpr int kCells = kStaves * kCellsPerStaff;     // 8160
// The string lines of the piece, the top staff's high E first: a cell's
// line is its index divided by kColumns.
inline constexpr int kStringLines = kStaves * kStrings;  // 120

// A cell holds any text, every byte value included; normally one character.
using TabCell = std::string;
using TabDocument = std::array<TabCell, kCells>;

// The single number of the cell of staff k, string row s (0 high E to 5 low
// E) and column c.
constexpr int CellIndex(int staff, int stringRow, int column) {
  return staff * kCellsPerStaff + stringRow * kColumns + column;
}

struct CellPlace {
  int staff;
  int stringRow;
  int column;
};

constexpr CellPlace PlaceOfCell(int index) {
  const int staff = index / kCellsPerStaff;
  const int rest = index - kCellsPerStaff * staff;
  const int stringRow = rest / kColumns;
  return {staff, stringRow, rest - kColumns * stringRow};
}

}  // namespace fretix
