/*
 * Maps string texts to note numbers by slot, then reduces them to a sorted list without repeats.
 */
#include "music/column_notes.h"

#include <algorithm>

#include "music/fret_value.h"
#include "music/note_names.h"

namespace fretix {

NoteSlots SlotNotes(const StringTexts& textsByStringRow) {
  NoteSlots slots{};
  for (int slot = 0; slot < 6; ++slot) {
    const std::string& text = textsByStringRow[static_cast<std::size_t>(5 - slot)];
    slots[static_cast<std::size_t>(slot)] = NoteNumber(slot, SlotFret(text));
  }
  return slots;
}

NoteSlots DistinctNoteList(const NoteSlots& slots) {
  NoteSlots sorted = slots;
  std::sort(sorted.begin(), sorted.end());
  NoteSlots distinct;
  distinct.fill(NoNote);
  std::size_t count = 0;
  for (const int note : sorted) {
    // NoNote sorts behind every note, so the first one ends the list: 8, 3, 8, 99, 1, 99 gives 1,
    // 3, 8 and three NoNote.
    if (note == NoNote) break;
    if (count == 0 || distinct[count - 1] != note) distinct[count++] = note;
  }
  return distinct;
}

}  // namespace fretix
