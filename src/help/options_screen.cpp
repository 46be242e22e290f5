#include "help/options_screen.h"

#include <cctype>
#include <string>

#include "editor/key_traps.h"
#include "help/help_frame.h"

namespace fretix {
namespace {

constexpr FrameRows kOptionsRows = {{
    {28, "*Set Options*"},
    {0, "  Chord Solver (T)olerance:"},
    {0, "        - Number of columns for Chord Solver to use in its"},
    {0, "          calculations (1,2,3)"},
    {0, ""},
    {0, "  (C)hord Mode:"},
    {0, "        - Enables 'Chord Mode' which forces cursor to remain"},
    {0, "          where it is after input"},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
}};

void ShowValues(Program& p) {
  std::string tolerance(1, ' ');
  tolerance += std::to_string(p.state.SolverTolerance);
  tolerance += ' ';
  p.writeAt(3, 34, 14, tolerance);
  p.writeAt(7, 22, p.state.AutoAdvance == 0 ? "Enabled " : "Disabled");
}

// Waits for "t" or "c" in either case; the empty text when Esc ends the screen.
std::string WaitForOption(Program& p) {
  while (true) {
    std::string key = p.console.pollKey();
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (p.state.EscapeFlag == 1) return {};
    if (key == "t" || key == "c") return key;
    if (key.empty()) p.console.awaitInput();
  }
}

}  // namespace

void OptionsTrapHandler(Program& p) {
  p.writeAt(23, 1, " Press [t] or [c] to change option");
  p.writeAt(23, 66, "[Esc]-Exit");
  RunOptionsScreen(p);
}

void RunOptionsScreen(Program& p) {
  SwitchTrap(p, trap::kF1, TrapState::Off);
  SwitchTrap(p, trap::kF2, TrapState::Off);
  SwitchTrap(p, trap::kF5, TrapState::Off);
  DrawHelpFrame(p, "Page 1", kOptionsRows);
  while (true) {
    ShowValues(p);
    SwitchTrap(p, trap::kEsc, TrapState::On);
    const std::string key = WaitForOption(p);
    if (key.empty()) break;
    if (key == "t") p.state.SolverTolerance = p.state.SolverTolerance % 3 + 1;
    if (key == "c") p.state.AutoAdvance = p.state.AutoAdvance == -1 ? 0 : -1;
  }
  ReturnToEditor(p);
  SwitchTrap(p, trap::kEsc, TrapState::Off);
}

}  // namespace fretix
