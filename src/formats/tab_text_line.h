// One line of a text tab as the reader sees it: a string line (an optional
// label such as "e" or "Eb", an optional frame, then the cells), or not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fretix {

struct StringLine {
  // The string's name as written ("e", "D", "C#"); empty when there is none.
  std::string label;
  // Every character after the frame, one code page 437 byte a cell, trailing
  // blanks gone. A closing "+" is a frame and not among them.
  std::string cells;
  // The cells come after a frame ("|", "||", ":" or "+").
  bool framed = false;
  // The line closed with "+", as the outer lines of the program's own text
  // output do.
  bool closedByPlus = false;
  // The frame was written "||". In the program's own output that is the
  // frame "|" and a measure bar in the first cell.
  bool doubleFrame = false;
  // The line holds characters no tab writer uses and passed only for its
  // shape, which is the program's own output only when the whole system is.
  bool anyCharacters = false;
};

// The line as a string line, or nullopt when it is anything else (a title, a
// chord name line, lyrics, prose that happens to hold dashes).
std::optional<StringLine> ReadStringLine(std::string_view line);

}  // namespace fretix
