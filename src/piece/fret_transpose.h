// Moving the frets of a part of the piece by semitones: the piece's own
// function, with no screen, for the editor to call.
#pragma once

#include <string>

#include "piece/music_range.h"
#include "piece/tab_document.h"

namespace fretix {

inline constexpr int kHighestFret = 24;

struct TransposeResult {
  enum class Refusal {
    kNone,
    kOutOfRange,  // the fret would go below 0 or above kHighestFret
    kNoRoom,      // it grows a digit where the next cell holds something or the staff ends
  };
  Refusal refusal = Refusal::kNone;
  // Where the first refused fret starts, and what it is: its number (held
  // at a bound above every fret there is) and its digits as written.
  int staff = 0;
  int column = 0;
  int fret = 0;
  std::string written;
  int moved = 0;          // frets moved
  int harmonicsLeft = 0;  // frets between "<" and ">", which stay as they are
};

// A fret is a run of cells of one string that each hold one digit, read as
// one decimal number; it belongs to the range when its first cell does. Every
// fret of the range moves by `semitones`, or, when one cannot, none does. A
// fret that loses a digit keeps its first cells and leaves the freed cell
// empty; one that gains a digit takes the empty cell after it, and is refused
// when that would join it to the next fret.
TransposeResult TransposeFrets(TabDocument& piece, const MusicRange& range, int semitones);

}  // namespace fretix
