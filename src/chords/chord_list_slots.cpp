#include "chords/chord_list_slots.h"

namespace fretix {
namespace {

constexpr int kRowsPerColumn = 10;
constexpr int kFirstRow = 4;
constexpr int kFirstNameColumn = 7;
constexpr int kColumnWidth = 6;
constexpr int kMarkerBase = 1000;

}  // namespace

ScreenPlace ChordSlotPlace(int slot) {
  return {(slot - 1) % kRowsPerColumn + kFirstRow,
          kColumnWidth * ((slot - 1) / kRowsPerColumn) + kFirstNameColumn};
}

int SettleChordPick(int pick, int shown) {
  // An empty list (only a hand-made database has none) offers the add entry alone.
  if (shown == 0) return kAddEntrySlot;
  if (shown < pick && pick <= kChordListRoom) pick = kAddEntrySlot;
  const int marked = pick - kMarkerBase;
  if (shown < marked && marked < kAddEntrySlot) pick = shown;
  if (pick > kAddEntrySlot) pick = 1;
  return pick;
}

}  // namespace fretix
