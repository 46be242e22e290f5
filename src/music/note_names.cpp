/*
 * Converts a slot and fret to a note number, and note numbers to table entries and display names.
 * The name functions build on NoteEntry, whose empty result for a non-note passes through them.
 */
#include "music/note_names.h"

#include <cmath>

#include "music/fret_value.h"

namespace fretix {
namespace {

bool IsNote(int note) {
  return note >= 1 && note <= kNotesInOctave;
}

}  // namespace

int NoteNumber(int slot, double fret) {
  if (fret == NoNote || slot < 0 || slot >= static_cast<int>(OpenStringOffsets.size())) {
    return NoNote;
  }
  // nearbyint rounds a half to the even neighbour.
  const double pitch = std::nearbyint(fret + OpenStringOffsets[static_cast<std::size_t>(slot)]);
  // Bounds the pitch so that the cast is defined and the remainder is not negative; the negated
  // test also rejects a NaN.
  if (!(pitch >= 0 && pitch <= 1000)) return NoNote;
  // Slot 1 at fret 3 has pitch 3 and gives note 4, a C.
  return static_cast<int>(pitch) % kNotesInOctave + 1;
}

std::string_view NoteEntry(int note) {
  if (!IsNote(note)) return {};
  return NoteNameTable.substr(static_cast<std::size_t>(2 * note - 2), 2);
}

std::string_view NoteName(int note) {
  std::string_view entry = NoteEntry(note);
  if (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
  return entry;
}

std::string NotesRowName(int note) {
  const std::string_view name = NoteName(note);
  if (name.size() == 1) return "  " + std::string(name);
  if (name.empty()) return {};
  // The flat spelling names the letter above; above G comes A.
  const char letterAbove = name[0] == 'G' ? 'A' : static_cast<char>(name[0] + 1);
  return std::string(name) + "/" + letterAbove + "b";
}

}  // namespace fretix
