// A part of the piece that music is moved by: columns of one staff (a column
// is the six cells of one time step), or whole staves.
#pragma once

#include <algorithm>

#include "piece/tab_document.h"

namespace fretix {

struct MusicRange {
  bool staves = false;  // whole staves firstStaff to lastStaff
  int firstStaff = 0;
  int lastStaff = 0;  // the same staff as firstStaff for columns
  int firstColumn = 0;
  int lastColumn = kColumns - 1;

  bool operator==(const MusicRange&) const = default;

  static MusicRange Columns(int staff, int from, int to) {
    return {false, staff, staff, std::min(from, to), std::max(from, to)};
  }
  static MusicRange Staves(int from, int to) {
    return {true, std::min(from, to), std::max(from, to), 0, kColumns - 1};
  }
  static MusicRange WholePiece() { return Staves(0, kStaves - 1); }

  // How many columns or staves it spans.
  int width() const { return staves ? lastStaff - firstStaff + 1 : lastColumn - firstColumn + 1; }
  bool holds(int staff, int column) const {
    return staff >= firstStaff && staff <= lastStaff && column >= firstColumn &&
           column <= lastColumn;
  }
};

}  // namespace fretix
