#include "help/help_pages.h"

#include "core/full_screen.h"
#include "core/key_traps.h"
#include "core/screen_layout.h"
#include "help/help_texts.h"

namespace fretix {
namespace {

struct HelpPage {
  std::string_view label;
  const FrameRows& rows;
};

constexpr HelpPage kPages[] = {
    {"Page 1", kHelpPage1},
    {"Page 2", kHelpPage2},
    {"Page 3", kHelpPage3},
};

// The hint comes in the colour that was current when the pages were opened.
void WriteHint(Program& p, HelpMode mode, int colour) {
  p.screen().setColour(colour);
  if (mode == HelpMode::AllPages) {
    p.writeAt(kMessageRow, 1, " Press Any key for Next Screen");
    p.screen().endLine();
  }
  p.writeAt(kMessageRow, 66, "[Esc]-Exit");
  p.screen().endLine();
}

}  // namespace

// The handlers pass the mode through the program-wide number.
void ShowHelpPages(Program& p) {
  p.state.HelpMode = static_cast<int>(HelpMode::AllPages);
  RunHelpPages(p, static_cast<HelpMode>(p.state.HelpMode));
}

void ShowTabLegend(Program& p) {
  p.state.HelpMode = static_cast<int>(HelpMode::LegendOnly);
  RunHelpPages(p, static_cast<HelpMode>(p.state.HelpMode));
}

// Any key turns the page; after the last page, or on Esc, the editor is back.
void RunHelpPages(Program& p, HelpMode mode) {
  const int hintColour = p.screen().colour();
  // F5 goes on for the options screen to open from a page: the editor may
  // have been switching its traps on when F1 or F2 came, and not reached it.
  FullScreen screen(p, {trap::kF1, trap::kF2}, {trap::kF5});
  const std::size_t first = mode == HelpMode::AllPages ? 0 : 2;
  for (std::size_t i = first; i < std::size(kPages); ++i) {
    screen.show([&p, mode, hintColour, page = kPages[i]] {
      WriteHint(p, mode, hintColour);
      DrawFrame(p, "Fretix Help", page.label, page.rows);
    });
    if (screen.waitForKey().empty()) break;
  }
  screen.close();
}

}  // namespace fretix
