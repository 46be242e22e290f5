#include "chords/chord_list_slots.h"

namespace fretix {
namespace {

constexpr int kFirstRow = 4;
constexpr int kFirstNameColumn = 7;
constexpr int kColumnWidth = 6;

}  // namespace

ScreenPlace ChordSlotPlace(int slot) {
  return {(slot - 1) % kSlotsPerListColumn + kFirstRow,
          kColumnWidth * ((slot - 1) / kSlotsPerListColumn) + kFirstNameColumn};
}

int SettleChordPick(int pick, int shown) {
  // An empty list (only a hand-made database has none) offers the add entry alone.
  if (shown == 0) return kAddEntrySlot;
  if (shown < pick && pick <= kChordListRoom) pick = kAddEntrySlot;
  if (shown < MarkedSlot(pick)) pick = shown;
  if (pick > kAddEntrySlot) pick = 1;
  return pick;
}

}  // namespace fretix
