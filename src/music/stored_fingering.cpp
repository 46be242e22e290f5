#include "music/stored_fingering.h"

namespace fretix {
namespace {

constexpr char kEndOfFile = 26;

// Whether the cell reads back from its one place as the same cell. A key
// code of two bytes has no room; a double quote would end the fingering, a
// zero byte is dropped on reading and a byte 26 ends the file there.
bool Storable(const std::string& cell) {
  return cell.size() == 1 && cell[0] != '"' && cell[0] != '\0' && cell[0] != kEndOfFile;
}

}  // namespace

std::string StoredFingering(const std::array<std::string, 6>& cellsLowFirst) {
  std::string fingering(11, ' ');
  for (std::size_t k = 0; k < 6; ++k) {
    if (Storable(cellsLowFirst[k])) fingering[2 * k] = cellsLowFirst[k][0];
  }
  return fingering;
}

StringTexts FingeringCells(std::string_view fingering) {
  StringTexts cells;
  for (std::size_t k = 0; k < 6; ++k) {
    const std::size_t at = 2 * k;
    if (at < fingering.size() && fingering[at] != ' ') cells[5 - k] = std::string(1, fingering[at]);
  }
  return cells;
}

}  // namespace fretix
