// Leaving any screen shown over the editor (the help pages, the tab legend,
// the options) gives the editor back its traps and no pending Esc.
#include <string>

#include "full_screen_fixture.h"
#include "help/help_pages.h"
#include "help/options_screen.h"

namespace fretix::testing {
namespace {

// Each screen is called as its trap calls it, so the traps can be seen as
// the screen leaves them (the editor's next command holds them all again).
struct LeavingCase {
  const char* screen;
  void (*show)(Program&);
  const char* keys;
  int tolerance;  // the options as the screen leaves them
  int autoAdvance;
};

class ScreenLeavingTest : public FullScreenTest,
                          public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(ScreenLeavingTest, LeavingRestoresTheTrapsAndClearsTheEscape) {
  const LeavingCase& c = GetParam();
  run("");
  backend.type(c.keys);
  ASSERT_NO_THROW(c.show(program));
  EXPECT_TRUE(backend.scriptDone());
  expectEditorTrapsBackOn();
  EXPECT_EQ(state().SolverTolerance, c.tolerance);
  EXPECT_EQ(state().AutoAdvance, c.autoAdvance);
  EXPECT_FALSE(ShowsHelpFrame(screen()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenLeavingTest,
    ::testing::Values(LeavingCase{"Pages", ShowHelpPages, "abc", 3, -1},
                      LeavingCase{"Pages", ShowHelpPages, "<Esc>", 3, -1},
                      LeavingCase{"Pages", ShowHelpPages, "a<Esc>", 3, -1},
                      LeavingCase{"Legend", ShowTabLegend, "a", 3, -1},
                      LeavingCase{"Legend", ShowTabLegend, "<Esc>", 3, -1},
                      LeavingCase{"Options", OptionsTrapHandler, "<Esc>", 3, -1},
                      LeavingCase{"Options", OptionsTrapHandler, "tc<Esc>", 1, 0},
                      LeavingCase{"Options", OptionsTrapHandler, "<F1><F5><Esc>", 3, -1}),
    [](const auto& info) { return info.param.screen + CaseName(info.param.keys); });

}  // namespace
}  // namespace fretix::testing
