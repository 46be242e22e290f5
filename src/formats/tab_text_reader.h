// Reading the plain-text tablature that guitarists share: six lines of
// dashes and frets, often labelled e B G D A E, with titles, chord names and
// lyrics around them. Pure: a text goes in, a block at a time, and the
// staves it fills come out.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/tab_text_line.h"
#include "piece/tab_document.h"

namespace fretix {

// One stretch of a system laid on one staff: six rows of equal length, the
// top row the highest string. A row holds one code page 437 byte a cell,
// "-" for an empty one.
struct TabPiece {
  int staff = 0;
  int column = 0;
  std::array<std::string, kStrings> rows;
  int width() const { return static_cast<int>(rows[0].size()); }
};

// What a text gave: the pieces in the order they were laid, and what found
// no room in the staves.
struct TabText {
  std::vector<TabPiece> pieces;
  int systems = 0;               // six-string systems in the text
  int staves = 0;                // staves written
  int systemsLeftOut = 0;        // systems of which nothing found room
  std::size_t cellsLeftOut = 0;  // cells (six a column) left out, those systems' included
  bool found() const { return systems > 0; }
};

// The systems of a text, laid from staff `firstStaff` on: each system on the
// next staff from column `column` on, a system too wide for the rest of the
// staff going on into the next one, broken after the last measure bar that
// fits (or where the staff ends, when none does). Any bytes are taken: lines
// may end in LF, CR LF or CR, characters are UTF-8, and a byte that is no
// UTF-8 is taken as the code page 437 character it is. The text comes a
// block at a time, cut anywhere; each block is read in one pass and only a
// line begun in it is carried into the next, so that what the reader keeps
// is the pieces it lays, the system it is in and that one line.
class TabTextReader {
 public:
  explicit TabTextReader(int firstStaff = 0, int column = 0);

  void add(std::string_view block);
  TabText finish();

 private:
  using System = std::array<std::string, kStrings>;

  void takeLine(std::string_view line);
  void endRun() { inRun_ = 0; }
  void lay(const System& rows);

  std::string partial_;    // a line begun in an earlier block
  bool afterCr_ = false;   // the last block ended in CR: an LF opening this one is its
  bool firstLine_ = true;  // no line has been taken yet
  std::array<StringLine, kStrings> run_;  // string lines in a row, not yet six
  int inRun_ = 0;
  int staff_ = 0;
  int column_ = 0;
  TabText tab_;
};

// The whole text as one block: a paste.
TabText ReadTabText(std::string_view text, int firstStaff = 0, int column = 0);

// Gives lay(index, text) every cell the pieces cover, with the text it
// takes there: empty for a dash, else the one character.
template <class Lay>
void ForEachLaidCell(const TabText& tab, Lay lay) {
  for (const TabPiece& piece : tab.pieces) {
    for (int s = 0; s < kStrings; ++s) {
      for (int c = 0; c < piece.width(); ++c) {
        const char& ch = piece.rows[s][c];
        lay(CellIndex(piece.staff, s, piece.column + c),
            ch == '-' ? std::string_view() : std::string_view(&ch, 1));
      }
    }
  }
}

// Writes the pieces' cells into the document: an empty cell of a piece
// empties the cell it lands on; cells outside the pieces stay as they are.
void LayTabText(const TabText& tab, TabDocument& document);

// A line for the user: what was laid out and what was left out, such as
// "2 systems laid on 3 staves; left out: 1 system, 408 cells".
std::string DescribeTabText(const TabText& tab);

// What found no room, for the editor's message row: "No room for 1 system,
// 408 cells (any key)"; empty when everything found room.
std::string DescribeLeftOut(const TabText& tab);

}  // namespace fretix
