// The main loop as the user meets it: quitting, erasing all, ignored keys
// and the way trapped keys are held and handled between cycles.
#include "app/editor_cycle.h"
#include "app/trap_wiring.h"
#include "core/key_traps.h"
#include "core/main_screen.h"
#include "core/screen_layout.h"
#include "core/staves.h"
#include "editor/blink_cursor.h"
#include "editor_fixture.h"
#include "keyboard_probe.h"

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

class EraseAllTest : public EditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EraseAllTest, AnsweredYesStartsAfresh) {
  run(std::string("12<Down><PgDn>c<F5>t<Esc>e") + GetParam());
  EXPECT_EQ(state(), ProgramState{});
  EXPECT_EQ(ScreenText(screen()), Joined(StartScreenRows()));
}

INSTANTIATE_TEST_SUITE_P(Answers, EraseAllTest, ::testing::Values("y", "<Enter>"),
                         [](const auto& info) { return info.index == 0 ? "y" : "Enter"; });

// Keys typed together with the answer were meant for the old piece: the
// fresh start forgets them, the held trap presses among them too.
TEST_F(MainLoopTest, ARestartForgetsTheKeysTypedBeforeIt) {
  run("{ey5<Down>}");
  EXPECT_EQ(state(), ProgramState{});
  EXPECT_FALSE(KeyboardProbe::pending(console.keyboard(), trap::kDown));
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
  EXPECT_TRUE(KeyboardProbe::pending(console.keyboard(), trap::kEsc));
  EXPECT_EQ(KeyboardProbe::state(console.keyboard(), trap::kEsc), TrapState::Held);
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
  // The second note arrives 100 ms into the blink; it must be entered then,
  // not once the blink's 700 ms have run out.
  int64_t enteredAt = -1;
  const CycleFunction cycle = [&](Program& p) {
    EditorCycle(p);
    if (enteredAt < 0 && cell(0, 0, 1) == "6") enteredAt = clock.nowMs();
  };
  backend.type("5<wait 100>6");
  EXPECT_THROW(RunProgram(program, cycle), ScriptEnded);
  EXPECT_EQ(cell(0, 0, 0), "5");
  EXPECT_EQ(enteredAt, 100);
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

// The file prompts lean on the end of every cycle: the Esc forgotten and
// the message row blank for the next command.
TEST_F(MainLoopTest, TheEndOfACycleForgetsTheEscAndBlanksTheMessageRow) {
  DrawMainScreen(program);
  program.writeAt(kMessageRow, 1, 15, std::string(62, 'x'));
  state().EscapeFlag = 1;
  EditorCycle(program);
  EXPECT_EQ(state().EscapeFlag, 0);
  EXPECT_EQ(RowText(screen(), kMessageRow), "");
}

struct BlinkCase {
  const char* name;
  std::string text;  // of the first cell of the upper high E line
  int cursorCol;
  char shown;
  int colour;
};

class BlinkRestoreTest : public EditorTest, public ::testing::WithParamInterface<BlinkCase> {};

// Once the block goes, the place shows what redrawing the staves would.
TEST_P(BlinkRestoreTest, PutsBackWhatTheStavesShow) {
  const BlinkCase& c = GetParam();
  state().Document[CellIndex(0, 0, 0)] = c.text;
  state().EditorCursor = {1, c.cursorCol};
  RebuildEditorScreen(program);
  const Screen drawn = screen();
  BlinkCursor(program);
  EXPECT_EQ(screen().charAt(1, c.cursorCol), static_cast<uint8_t>(c.shown));
  EXPECT_EQ(screen().cell(1, c.cursorCol).attr, c.colour);
  EXPECT_EQ(ScreenText(screen()), ScreenText(drawn));
  EXPECT_EQ(ScreenColours(screen()), ScreenColours(drawn));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, BlinkRestoreTest,
    ::testing::Values(BlinkCase{"Empty", "", 5, '-', 15}, BlinkCase{"Dash", "-", 5, '-', 15},
                      BlinkCase{"Note", "7", 5, '7', 14}, BlinkCase{"MeasureBar", "|", 5, '|', 14},
                      // The second character of a key code (Alt+X) shows in
                      // the next cell, yellow like the first.
                      BlinkCase{"SecondCharacterOfACode", std::string("\0-", 2), 6, '-', 14}),
    [](const auto& info) { return std::string(info.param.name); });

// With the editor's traps on during a blink (as after a chord tool ends), a
// Delete erases the note under the block; the old note must not come back.
TEST_F(MainLoopTest, ABlinkDoesNotPutBackANoteErasedMeanwhile) {
  state().Document[CellIndex(0, 0, 0)] = "7";
  RebuildEditorScreen(program);
  DefineKeyTraps(program);
  EnableEditorTraps(program);
  backend.type("<Del>");
  BlinkCursor(program);
  EXPECT_EQ(cell(0, 0, 0), "");
  EXPECT_EQ(screen().charAt(1, 5), '-');
  EXPECT_EQ(screen().cell(1, 5).attr, 15);
}

}  // namespace
}  // namespace fretix::testing
