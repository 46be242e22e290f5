#include "music/stored_fingering.h"

namespace fretix {

std::string StoredFingering(const std::array<std::string, 6>& cellsLowFirst) {
  std::string fingering(11, ' ');
  for (std::size_t k = 0; k < 6; ++k) {
    if (!cellsLowFirst[k].empty()) fingering[2 * k] = cellsLowFirst[k][0];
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
