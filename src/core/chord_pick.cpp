/*
 * Pure arithmetic on the selection number: results below 1 wrap to [Add], and MarkedSlot turns the
 * marks back into slots.
 */
#include "core/chord_pick.h"

namespace fretix {

int PickAfterUp(int pick) {
  pick -= 1;
  if (pick < 1) return kAddEntrySlot;
  if (pick == kAddEntrySlot - 1) return kPickMarkBase + pick;
  return pick;
}

int PickAfterDown(int pick) {
  return pick + 1;
}

int PickAfterLeft(int pick) {
  pick -= kSlotsPerListColumn;
  // Only a pick of 110 gives 100 here, so it returns 1100.
  if (pick == kAddEntrySlot - kSlotsPerListColumn) return kPickMarkBase + pick;
  if (pick < 1) return kAddEntrySlot;
  return pick;
}

int PickAfterRight(int pick) {
  return pick + kSlotsPerListColumn;
}

int MarkedSlot(int pick) {
  const int marked = pick - kPickMarkBase;
  return marked >= 1 && marked < kAddEntrySlot ? marked : 0;
}

}  // namespace fretix
