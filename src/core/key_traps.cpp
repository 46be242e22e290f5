#include "core/key_traps.h"

#include <initializer_list>

#include "core/selection.h"

namespace fretix {
namespace {

void SwitchAll(Program& p, std::initializer_list<int> traps, TrapState state) {
  for (const int n : traps) SwitchTrap(p, n, state);
}

// The editor's traps but Esc, in the order they are switched. Each switch
// on is a poll point, so this is the order in which presses that waited
// meanwhile run; switching off or to held runs nothing, so its order shows
// nowhere. Esc goes with them only to held and off: the editor switches it
// on only while a selection stands.
constexpr int kEditorTraps[] = {
    trap::kUp,        trap::kLeft,      trap::kRight,   trap::kDown,      trap::kPageDown,
    trap::kPageUp,    trap::kHome,      trap::kEnd,     trap::kDelete,    trap::kF1,
    trap::kF2,        trap::kF5,        trap::kShiftUp, trap::kShiftLeft, trap::kShiftRight,
    trap::kShiftDown, trap::kShiftHome, trap::kShiftEnd};
constexpr int kShiftTraps[] = {trap::kShiftUp,   trap::kShiftLeft, trap::kShiftRight,
                               trap::kShiftDown, trap::kShiftHome, trap::kShiftEnd};

void SwitchEditorTraps(Program& p, TrapState state) {
  for (const int n : kEditorTraps) SwitchTrap(p, n, state);
}

}  // namespace

void SwitchTrap(Program& p, int number, TrapState state) {
  p.console.switchTrap(number, state);
}

void DefineEditorTraps(Program& p) {
  Keyboard& kb = p.console.keyboard();
  struct Definition {
    int number;
    uint8_t modifier;
    uint8_t scanCode;
  };
  constexpr Definition kDefinitions[] = {
      {trap::kUp, kTrapExtendedKey, scan::kUp},
      {trap::kLeft, kTrapExtendedKey, scan::kLeft},
      {trap::kRight, kTrapExtendedKey, scan::kRight},
      {trap::kDown, kTrapExtendedKey, scan::kDown},
      {trap::kPageDown, kTrapExtendedKey, scan::kPageDown},
      {trap::kPageUp, kTrapExtendedKey, scan::kPageUp},
      {trap::kEsc, kTrapPlainKey, scan::kEsc},
      {trap::kHome, kTrapExtendedKey, scan::kHome},
      {trap::kEnd, kTrapExtendedKey, scan::kEnd},
      {trap::kDelete, kTrapExtendedKey, scan::kDelete},
      {trap::kShiftUp, kTrapShiftKey, scan::kUp},
      {trap::kShiftLeft, kTrapShiftKey, scan::kLeft},
      {trap::kShiftRight, kTrapShiftKey, scan::kRight},
      {trap::kShiftDown, kTrapShiftKey, scan::kDown},
      {trap::kShiftHome, kTrapShiftKey, scan::kHome},
      {trap::kShiftEnd, kTrapShiftKey, scan::kEnd},
  };
  for (const Definition& d : kDefinitions) {
    kb.defineTrap(d.number, d.modifier, d.scanCode);
    if (d.number == trap::kHome || d.number == trap::kEnd) SwitchTrap(p, d.number, TrapState::On);
  }
  SwitchAll(p, {trap::kF1, trap::kF2, trap::kF5}, TrapState::On);
}

void HoldEditorTraps(Program& p) {
  SwitchEditorTraps(p, TrapState::Held);
  SwitchTrap(p, trap::kEsc, TrapState::Held);
}

void DisableEditorTraps(Program& p) {
  SwitchEditorTraps(p, TrapState::Off);
  SwitchTrap(p, trap::kEsc, TrapState::Off);
}

// While a selection stands its Esc is on, and first: an Esc typed quickly
// before a cursor key or Delete ends the selection before that key runs.
void EnableEditorTraps(Program& p) {
  if (SelectionStands(p.state)) SwitchTrap(p, trap::kEsc, TrapState::On);
  SwitchEditorTraps(p, TrapState::On);
}

void LetShiftKeysThrough(Program& p) {
  for (const int n : kShiftTraps) SwitchTrap(p, n, TrapState::Off);
}

void SetEscapeFlag(Program& p) {
  SetEscapeFlag(p.state);
}

}  // namespace fretix
