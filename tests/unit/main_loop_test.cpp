// The main loop as the user meets it: quitting, erasing all, ignored keys
// and the way trapped keys are held and handled between cycles.
#include "editor/blink_cursor.h"
#include "editor/key_traps.h"
#include "editor/main_screen.h"
#include "editor/staves.h"
#include "editor_fixture.h"

namespace fretix::testing {
namespace {

class MainLoopTest : public EditorTest {};

struct QuitCase {
  const char* keys;
  bool quits;
};

class QuitTest : public EditorTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, OnlyLowerCaseAnswersCount) {
  const QuitCase& c = GetParam();
  EXPECT_EQ(run(std::string("5") + c.keys), c.quits);
  if (c.quits) {
    EXPECT_EQ(ScreenText(screen()), std::string(25, '\n'));
  } else {
    EXPECT_EQ(cell(0, 0, 0), "5");
    EXPECT_EQ(RowText(screen(), 23), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitTest,
                         ::testing::Values(QuitCase{"qy", true}, QuitCase{"q<Enter>", true},
                                           QuitCase{"qn", false}, QuitCase{"qYNQ<Esc>n", false},
                                           QuitCase{"qYy", true}));

TEST_F(MainLoopTest, QuitAsksOnRow23AndWaits) {
  backend.keepFrames(true);
  run("q");
  EXPECT_EQ(RowText(backend.frames().back(), 23), "Lose all changes? (y/n)");
  EXPECT_EQ(CellsText(backend.frames().back(), 23, 24, 1), " ");
}

TEST_F(MainLoopTest, CapitalsAndUnknownKeysDoNothing) {
  run("QEAYXZNO-=<Enter><Tab><F3><Ins><F4><S-F3><C-Left>");
  EXPECT_EQ(ScreenText(screen()), Joined(StartScreenRows()));
  for (const TabCell& c : state().Document) ASSERT_TRUE(c.empty());
  EXPECT_EQ(cursor().row, 1);
  EXPECT_EQ(cursor().col, 5);
}

TEST_F(MainLoopTest, EraseAllAnsweredYesResetsEverything) {
  for (const char* yes : {"y", "<Enter>"}) {
    run(std::string("12<Down><PgDn>c<F5>t<Esc>e") + yes);
    const ProgramState fresh;
    for (const TabCell& c : state().Document) ASSERT_TRUE(c.empty());
    EXPECT_EQ(state().EditorCursor.row, fresh.EditorCursor.row);
    EXPECT_EQ(state().EditorCursor.col, fresh.EditorCursor.col);
    EXPECT_EQ(state().ViewTop, 0);
    EXPECT_EQ(state().AutoAdvance, -1);
    EXPECT_EQ(state().SolverTolerance, 3);
    EXPECT_EQ(state().CurrentFileName, "");
    EXPECT_EQ(state().ChordPickIndex, 0);
    EXPECT_EQ(state().RestartFlag, 0);
    EXPECT_EQ(ScreenText(screen()), Joined(StartScreenRows()));
  }
}

TEST_F(MainLoopTest, EraseAllAnsweredNoKeepsTheWork) {
  run("12cen");
  EXPECT_EQ(cell(0, 0, 0), "1");
  EXPECT_EQ(cell(0, 0, 1), "2");
  EXPECT_EQ(state().AutoAdvance, 0);
  EXPECT_EQ(RowText(screen(), 23), "");
}

TEST_F(MainLoopTest, RepeatedPressesWhileHeldCountOnce) {
  run("<Down><Down><Down>{<Up><Up><Up>}");
  EXPECT_EQ(cursor().row, 3);
}

TEST_F(MainLoopTest, HeldPressesRunInSwitchOnOrder) {
  // Up (trap 15) comes on before Right (17): at row 1 Up does nothing, then
  // Right wraps from column 72 to the lower staff. The other order would
  // end on row 6.
  run("<End>{<Right><Up>}");
  EXPECT_EQ(cursor().row, 9);
  EXPECT_EQ(cursor().col, 5);
}

TEST_F(MainLoopTest, EscInTheEditorChangesNothingAndStaysPending) {
  run("5<Esc>");
  EXPECT_EQ(cell(0, 0, 0), "5");
  EXPECT_TRUE(console.keyboard().pending(trap::kEsc));
  EXPECT_EQ(console.keyboard().state(trap::kEsc), TrapState::Held);
  EXPECT_EQ(state().EscapeFlag, 0);
  EXPECT_EQ(RowText(screen(), 23), "");
}

TEST_F(MainLoopTest, KeysArrivingDuringACycleAreThrownAway) {
  run("{123}4");
  EXPECT_EQ(cell(0, 0, 0), "1");
  EXPECT_EQ(cell(0, 0, 1), "4");
  EXPECT_EQ(cell(0, 0, 2), "");
}

TEST_F(MainLoopTest, KeysWithoutCharacterArriveAsTwoCharacterCodes) {
  run("a<F3><Ins><S-F3><F11><C-Left><Enter>");
  EXPECT_EQ(cell(0, 0, 0), std::string("\0\x3d", 2));
  EXPECT_EQ(cell(0, 0, 1), std::string("\0\x52", 2));
  EXPECT_EQ(cell(0, 0, 2), std::string("\0\x56", 2));
  EXPECT_EQ(cell(0, 0, 3), std::string("\0\x85", 2));
  EXPECT_EQ(cell(0, 0, 4), std::string("\0\x73", 2));
}

TEST_F(MainLoopTest, BlinkShowsABlockThenTheCharacter) {
  backend.keepFrames(true);
  run("<wait 2000>");
  int blocks = 0;
  int dashes = 0;
  for (const Screen& frame : backend.frames()) {
    if (frame.charAt(1, 5) == 219) {
      ++blocks;
      EXPECT_EQ(frame.cell(1, 5).attr, 15);
    }
    if (frame.charAt(1, 5) == '-') ++dashes;
  }
  EXPECT_GE(blocks, 2);
  EXPECT_GE(dashes, 2);
  EXPECT_LE(std::abs(blocks - dashes), 1);
  EXPECT_EQ(screen().charAt(1, 5), '-');
}

TEST_F(MainLoopTest, AKeyDuringTheBlinkIsHandledAtOnce) {
  // The fake clock moves only while the program waits out a blink, so
  // presses that all arrived at 0 ms were each taken without waiting for
  // the blink to finish.
  run("5<Right>6");
  EXPECT_EQ(backend.lastArrivalMs(), 0);
  EXPECT_EQ(cell(0, 0, 0), "5");
  EXPECT_EQ(cell(0, 0, 2), "6");
}

TEST_F(MainLoopTest, APageTurnDuringTheBlinkLeavesTheNewStavesAlone) {
  // With the editor's traps on during a blink (as after a chord tool ends), a
  // Page Down turns the page at once. The character the blink saved belongs
  // to the old staves and must not be put back over the new ones.
  state().Document[CellIndex(0, 0, 0)] = "7";
  DrawMainScreen(program);
  RedrawStaves(program);
  DefineKeyTraps(program);
  EnableEditorTraps(program);
  backend.type("<PgDn>");
  BlinkCursor(program);
  ASSERT_EQ(state().ViewTop, 1);
  EXPECT_EQ(CellsText(screen(), 1, 1, 73), " E +" + std::string(68, '-') + "+")
      << ScreenText(screen(), 1, 2);
}

}  // namespace
}  // namespace fretix::testing
