// How the program numbers notes: 1 (A) to 12 (G#), the semitones above A
// plus one. The chord tools name and count notes so, and the tab reader
// tells the order of a tab's strings from the notes their labels name.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace fretix {

// Two characters per note, 1 A to 12 G#; a natural note is its letter and a
// blank.
inline constexpr std::string_view NoteNameTable = "A A#B C C#D D#E F F#G G#";

inline constexpr int kNotesInOctave = 12;

// The note a letter A to G (either case) names, a '#' behind it one semitone
// up and a 'b' one down (the octave wrapping round); nullopt for a letter
// that names no note (the blanks and sharps of the table are at odd places).
constexpr std::optional<int> NoteOfLetter(char letter, char accidental = ' ') {
  const char upper =
      letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  const std::size_t at = NoteNameTable.find(upper);
  if (at == std::string_view::npos || at % 2 != 0) return std::nullopt;
  const int shift = accidental == '#' ? 1 : accidental == 'b' ? -1 : 0;
  return (static_cast<int>(at / 2) + shift + kNotesInOctave) % kNotesInOctave + 1;
}

}  // namespace fretix
