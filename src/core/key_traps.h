// The editor's key traps: their numbers, their definitions and the three
// sets that switch them together.
#pragma once

#include "core/program.h"

namespace fretix {

namespace trap {
inline constexpr int kF1 = 1;
inline constexpr int kF2 = 2;
inline constexpr int kF5 = 5;
inline constexpr int kUp = 15;
inline constexpr int kLeft = 16;
inline constexpr int kRight = 17;
inline constexpr int kDown = 18;
inline constexpr int kPageDown = 19;
inline constexpr int kPageUp = 20;
inline constexpr int kEsc = 21;
inline constexpr int kHome = 22;
inline constexpr int kEnd = 23;
inline constexpr int kDelete = 24;
// Shift with a cursor key marks a selection.
inline constexpr int kShiftUp = 25;
inline constexpr int kShiftLeft = 26;
inline constexpr int kShiftRight = 27;
inline constexpr int kShiftDown = 28;
inline constexpr int kShiftHome = 29;
inline constexpr int kShiftEnd = 30;
}  // namespace trap

// Defines traps 15 to 30 by their keys, and switches Home, End, F1, F2 and
// F5 on; the handlers are given by the program.
void DefineEditorTraps(Program& p);

void HoldEditorTraps(Program& p);
void DisableEditorTraps(Program& p);
// Every editor trap but Esc on, and Esc too (first) while a selection
// stands; each switch is a poll point.
void EnableEditorTraps(Program& p);
void SwitchTrap(Program& p, int number, TrapState state);
// Shift with the cursor keys goes into the key buffer as it comes, for
// whatever reads keys itself (freestyle entry, prompts, pages), until the
// editor's traps are on again.
void LetShiftKeysThrough(Program& p);

// The handler of the Esc trap.
void SetEscapeFlag(Program& p);

}  // namespace fretix
