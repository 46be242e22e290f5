#include "core/key_traps.h"

#include <initializer_list>

namespace fretix {
namespace {

void SwitchAll(Program& p, std::initializer_list<int> traps, TrapState state) {
  for (const int n : traps) SwitchTrap(p, n, state);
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
  };
  for (const Definition& d : kDefinitions) {
    kb.defineTrap(d.number, d.modifier, d.scanCode);
    if (d.number == trap::kHome || d.number == trap::kEnd) SwitchTrap(p, d.number, TrapState::On);
  }
  SwitchAll(p, {trap::kF1, trap::kF2, trap::kF5}, TrapState::On);
}

void HoldEditorTraps(Program& p) {
  using namespace trap;
  SwitchAll(
      p, {kUp, kLeft, kRight, kDown, kDelete, kPageDown, kPageUp, kHome, kEnd, kEsc, kF1, kF2, kF5},
      TrapState::Held);
}

void DisableEditorTraps(Program& p) {
  using namespace trap;
  SwitchAll(
      p, {kUp, kLeft, kRight, kDown, kPageDown, kEsc, kPageUp, kHome, kEnd, kDelete, kF1, kF2, kF5},
      TrapState::Off);
}

void EnableEditorTraps(Program& p) {
  using namespace trap;
  SwitchAll(p, {kUp, kLeft, kRight, kDown, kPageDown, kPageUp, kHome, kEnd, kDelete, kF1, kF2, kF5},
            TrapState::On);
}

void SetEscapeFlag(Program& p) {
  p.state.EscapeFlag = 1;
}

}  // namespace fretix
