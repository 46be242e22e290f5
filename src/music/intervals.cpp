#include "music/intervals.h"

#include "music/fret_value.h"
#include "music/note_names.h"

namespace fretix {

int IntervalNumber(int root, int note) {
  const int interval = note - root + 1;
  return interval <= 0 ? interval + 12 : interval;
}

std::string_view IntervalName(int interval) {
  if (interval < 1 || interval > 12) return {};
  std::string_view entry = IntervalNameTable.substr(static_cast<std::size_t>(2 * interval - 2), 2);
  // The table pads the sixth in front (" 6"), the others behind.
  if (entry.back() == ' ') entry.remove_suffix(1);
  if (entry.front() == ' ') entry.remove_prefix(1);
  return entry;
}

int IntervalSignature(std::span<const int> intervals) {
  int signature = 0;
  for (const int interval : intervals) signature += interval * interval;
  return signature;
}

// Walking the sorted list from the root's own place round to the place before
// it gives the root first and the other notes in rising interval order.
RootIntervals IntervalsAbove(const NoteSlots& distinctNotes, int position) {
  RootIntervals result;
  const int root = distinctNotes[static_cast<std::size_t>(position)];
  if (root == NoNote) return result;
  for (int i = 0; i < 6; ++i) {
    const int note = distinctNotes[static_cast<std::size_t>((position + i) % 6)];
    if (note == NoNote) continue;
    const int interval = IntervalNumber(root, note);
    if (!result.text.empty()) result.text += ',';
    result.text += std::string(NoteName(note)) + "(" + std::string(IntervalName(interval)) + ")";
    result.signature += interval * interval;
  }
  return result;
}

}  // namespace fretix
