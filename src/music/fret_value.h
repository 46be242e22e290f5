// Reading the fret of one string from the text the column capture gives for
// it, and the mark of a string that sounds no note.
#pragma once

#include <string_view>

namespace fretix {

// A slot that sounds no note. It lies above every note number, so that a
// sorted list of notes has its empty places at the end.
inline constexpr int NoNote = 99;

// The highest fret a string can sound.
inline constexpr int kHighestFret = 24;

// The number written at the start of the text, the way a decimal number is
// read: leading blanks skipped, an optional sign, digits with an optional
// point and fraction, an optional exponent (E or D, either case, an optional
// sign, digits); reading stops at the first character that cannot go on with
// the number, a blank included. A text that does not start with a number is
// 0: "x", "h" or "|" are the open string, "5h7" is 5, "12" is 12.
double FretValue(std::string_view stringText);

// The fret a string sounds, or NoNote: an empty text, a value above the
// highest fret and a negative value (which names no note at all) sound
// nothing.
double SlotFret(std::string_view stringText);

}  // namespace fretix
