// Notes as the Chord Solver numbers and names them: pitch classes 1 (A) to
// 12 (G#) of a six-string guitar in standard tuning.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formats/note_numbers.h"

namespace fretix {

// The semitones above A of the open strings, slot 0 (low E) to slot 5
// (high E).
inline constexpr std::array<int, 6> OpenStringOffsets = {7, 0, 5, 10, 2, 7};

// The note (1 to 12) a fret sounds on the string of a slot: the fret plus the
// open string's offset, rounded to the nearest whole number (a half to the
// even one), modulo 12, plus 1. NoNote for a fret that is NoNote.
int NoteNumber(int slot, double fret);

// The two-character NoteNameTable entry of a note 1 to 12 ("C " or "C#");
// empty for NoNote.
std::string_view NoteEntry(int note);

// The entry without its blank ("C", "C#"); empty for NoNote.
std::string_view NoteName(int note);

// How the notes row under the string names shows a note: a natural one as two
// blanks and its letter ("  E"), a sharp one with its flat name as well
// ("A#/Bb", "C#/Db", "D#/Eb", "F#/Gb", "G#/Ab"); empty for NoNote.
std::string NotesRowName(int note);

}  // namespace fretix
