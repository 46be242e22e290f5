#include "help/help_pages.h"

#include "editor/key_traps.h"
#include "help/help_texts.h"

namespace fretix {
namespace {

// Waits on a page; true when a key turned it, false when Esc ended the pages.
bool WaitOnPage(Program& p) {
  while (true) {
    const std::string key = p.console.pollKey();
    if (p.state.EscapeFlag == 1) return false;
    if (!key.empty()) return true;
    p.console.awaitInput();
  }
}

void ShowPages(Program& p, HelpMode mode) {
  if (mode == HelpMode::AllPages) {
    DrawHelpFrame(p, "Page 1", kHelpPage1);
    if (!WaitOnPage(p)) return;
    DrawHelpFrame(p, "Page 2", kHelpPage2);
    if (!WaitOnPage(p)) return;
  }
  DrawHelpFrame(p, "Page 3", kHelpPage3);
  WaitOnPage(p);
}

}  // namespace

void ShowHelpPages(Program& p) {
  p.writeAt(23, 1, " Press Any key for Next Screen");
  p.screen().endLine();
  p.writeAt(23, 66, "[Esc]-Exit");
  p.screen().endLine();
  p.state.HelpMode = static_cast<int>(HelpMode::AllPages);
  RunHelpPages(p, HelpMode::AllPages);
}

void ShowTabLegend(Program& p) {
  p.writeAt(23, 66, "[Esc]-Exit");
  p.screen().endLine();
  p.state.HelpMode = static_cast<int>(HelpMode::LegendOnly);
  RunHelpPages(p, HelpMode::LegendOnly);
}

void RunHelpPages(Program& p, HelpMode mode) {
  p.state.EscapeFlag = 0;
  SwitchTrap(p, trap::kF1, TrapState::Off);
  SwitchTrap(p, trap::kF2, TrapState::Off);
  SwitchTrap(p, trap::kEsc, TrapState::On);
  ShowPages(p, mode);
  ReturnToEditor(p);
}

}  // namespace fretix
