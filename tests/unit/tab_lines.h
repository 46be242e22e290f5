// String lines of a staff written as short texts, for the tests of the
// piece's own functions: "-" is an empty cell, any other character a cell
// holding it, and "[...]" one cell holding what the brackets hold ("[12]",
// or "[-]" for a cell that holds a dash). Reading a line back gives the same
// notation, its trailing empty cells left off, so that anything left behind
// at a line's end shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "piece/tab_document.h"

namespace fretix::testing {

inline std::vector<TabCell> CellsOf(std::string_view notation) {
  std::vector<TabCell> cells;
  for (std::size_t at = 0; at < notation.size(); ++at) {
    if (notation[at] == '[') {
      const std::size_t close = notation.find(']', at);
      cells.emplace_back(notation.substr(at + 1, close - at - 1));
      at = close;
    } else if (notation[at] == '-') {
      cells.emplace_back();
    } else {
      cells.emplace_back(1, notation[at]);
    }
  }
  return cells;
}

inline void Lay(TabDocument& piece, int staff, int stringRow, std::string_view notation,
                int column = 0) {
  for (const TabCell& cell : CellsOf(notation)) piece[CellIndex(staff, stringRow, column++)] = cell;
}

// A string line of `left` from the first column and `right` up to the last.
inline std::string Ends(std::string_view left, std::string_view right) {
  const auto cells = static_cast<int>(CellsOf(left).size() + CellsOf(right).size());
  return std::string(left) + std::string(static_cast<std::size_t>(kColumns - cells), '-') +
         std::string(right);
}

inline std::string Line(const TabDocument& piece, int staff, int stringRow) {
  std::string line;
  std::size_t used = 0;
  for (int column = 0; column < kColumns; ++column) {
    const TabCell& cell = piece[CellIndex(staff, stringRow, column)];
    if (cell.empty()) {
      line += '-';
      continue;
    }
    line += cell.size() == 1 && cell != "-" && cell != "[" ? cell : "[" + cell + "]";
    used = line.size();
  }
  line.resize(used);
  return line;
}

}  // namespace fretix::testing
