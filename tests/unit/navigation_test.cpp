// Cursor moves, paging and the Home and End jumps, called the way their
// traps call them.
#include "core/main_screen.h"
#include "core/staves.h"
#include "editor/cursor_moves.h"
#include "editor/note_jumps.h"
#include "editor/paging.h"
#include "editor_fixture.h"

namespace fretix::testing {
namespace {

using Move = void (*)(Program&);

struct MoveCase {
  const char* name;
  Move move;
  ScreenPlace from;
  int viewTop;
  ScreenPlace to;
  int viewTopAfter;
};

class CursorMoveTest : public EditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CursorMoveTest, MovesAndScrollsAtTheEdges) {
  const MoveCase& c = GetParam();
  state().EditorCursor = c.from;
  state().ViewTop = c.viewTop;
  DrawMainScreen(program);
  const uint64_t draws = program.screenDraws;
  c.move(program);
  EXPECT_EQ(cursor().row, c.to.row);
  EXPECT_EQ(cursor().col, c.to.col);
  EXPECT_EQ(state().ViewTop, c.viewTopAfter);
  // The screen is rebuilt exactly when the view moved.
  EXPECT_EQ(program.screenDraws - draws, c.viewTop != c.viewTopAfter ? 1u : 0u);
  EXPECT_EQ(CellsText(screen(), 1, 74, 2),
            std::to_string(c.viewTopAfter + 1).append(c.viewTopAfter + 1 < 10 ? " " : ""));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CursorMoveTest,
    ::testing::Values(MoveCase{"UpAtTopOfFirstView", CursorUp, {1, 5}, 0, {1, 5}, 0},
                      MoveCase{"UpScrollsBack", CursorUp, {1, 20}, 5, {14, 20}, 4},
                      MoveCase{"UpFromLowerStaff", CursorUp, {9, 7}, 0, {6, 7}, 0},
                      MoveCase{"UpPlain", CursorUp, {4, 7}, 0, {3, 7}, 0},
                      MoveCase{"DownAtLastView", CursorDown, {14, 5}, 18, {1, 5}, 18},
                      MoveCase{"DownScrolls", CursorDown, {14, 30}, 3, {1, 30}, 4},
                      MoveCase{"DownToLowerStaff", CursorDown, {6, 5}, 0, {9, 5}, 0},
                      MoveCase{"RightToLowerStaff", CursorRight, {3, 72}, 0, {11, 5}, 0},
                      MoveCase{"RightScrolls", CursorRight, {11, 72}, 2, {3, 5}, 3},
                      MoveCase{"RightAtLastView", CursorRight, {11, 72}, 18, {11, 5}, 18},
                      MoveCase{"RightPlain", CursorRight, {3, 10}, 0, {3, 11}, 0},
                      MoveCase{"LeftToUpperStaff", CursorLeft, {11, 5}, 0, {3, 72}, 0},
                      MoveCase{"LeftAtFirstView", CursorLeft, {3, 5}, 0, {3, 72}, 0},
                      MoveCase{"LeftScrolls", CursorLeft, {3, 5}, 4, {11, 72}, 3},
                      MoveCase{"LeftPlain", CursorLeft, {3, 10}, 0, {3, 9}, 0},
                      MoveCase{"PageDown", ShowNextStaff, {3, 10}, 0, {3, 10}, 1},
                      MoveCase{"PageDownAtLast", ShowNextStaff, {3, 10}, 18, {3, 10}, 18},
                      MoveCase{"PageUp", ShowPreviousStaff, {12, 10}, 7, {12, 10}, 6},
                      MoveCase{"PageUpAtFirst", ShowPreviousStaff, {12, 10}, 0, {12, 10}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, PagingRedrawsTheNotesOfTheNewView) {
  run("5<PgDn>7<PgUp>");
  EXPECT_EQ(cell(0, 0, 0), "5");
  EXPECT_EQ(cell(1, 0, 1), "7");
  EXPECT_EQ(screen().charAt(1, 5), '5');
  EXPECT_EQ(screen().charAt(9, 6), '7');
  EXPECT_EQ(screen().cell(9, 6).attr, 14);
}

TEST_F(EditorTest, PagingAtTheEndsRedrawsNothing) {
  backend.keepFrames(true);
  run("<PgUp>");
  EXPECT_EQ(program.screenDraws, 1u);  // start-up only
  run("<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>"
      "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>");
  EXPECT_EQ(state().ViewTop, 18);
  EXPECT_EQ(program.screenDraws, 2u + 18u);  // two start-ups, 18 pages
  EXPECT_EQ(CellsText(screen(), 9, 74, 2), "20");
}

struct PickCase {
  Move move;
  int from;
  int to;
};

class ChordPickTest : public EditorTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ChordPickTest, CursorKeysMoveThePickInstead) {
  state().ChordPickIndex = GetParam().from;
  state().EditorCursor = {3, 40};
  GetParam().move(program);
  EXPECT_EQ(state().ChordPickIndex, GetParam().to);
  EXPECT_EQ(cursor().row, 3);
  EXPECT_EQ(cursor().col, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ChordPickTest,
    ::testing::Values(PickCase{CursorUp, 1, 110}, PickCase{CursorUp, 110, 1109},
                      PickCase{CursorUp, 50, 49}, PickCase{CursorLeft, 110, 1100},
                      PickCase{CursorLeft, 5, 110}, PickCase{CursorLeft, 50, 40},
                      PickCase{CursorDown, 110, 111}, PickCase{CursorRight, 105, 115},
                      PickCase{CursorRight, 3, 13}));

struct JumpCase {
  const char* name;
  Move jump;
  std::vector<std::pair<int, std::string>> cells;  // screen column, text
  int from;
  int to;
};

class JumpTest : public EditorTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, JumpsToTheNoteShownOnTheRow) {
  const JumpCase& c = GetParam();
  for (const auto& [col, text] : c.cells) state().Document[CellIndex(0, 2, col - 5)] = text;
  DrawMainScreen(program);
  RedrawStaves(program);
  state().EditorCursor = {3, c.from};
  c.jump(program);
  EXPECT_EQ(cursor().col, c.to);
  EXPECT_EQ(cursor().row, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, JumpTest,
    ::testing::Values(
        JumpCase{"HomeToFirstNote", JumpToFirstNote, {{10, "3"}, {20, "5"}}, 30, 10},
        JumpCase{"HomeOnBareRow", JumpToFirstNote, {}, 30, 5},
        JumpCase{"HomeAtColumn5", JumpToFirstNote, {{5, "3"}}, 5, 5},
        JumpCase{"HomeIgnoresNotesRightOfCursor", JumpToFirstNote, {{40, "3"}}, 30, 5},
        JumpCase{"HomeTakesDashCellAsEmpty", JumpToFirstNote, {{10, "-"}, {20, "5"}}, 30, 20},
        JumpCase{"HomeSeesSecondCharacter", JumpToFirstNote, {{9, "-7"}}, 30, 10},
        JumpCase{"EndToLastNote", JumpToLastNote, {{40, "3"}, {50, "5"}}, 30, 50},
        JumpCase{"EndOnBareRow", JumpToLastNote, {}, 30, 72},
        JumpCase{"EndAtColumn72", JumpToLastNote, {{72, "3"}}, 72, 72},
        JumpCase{"EndIgnoresNotesLeftOfCursor", JumpToLastNote, {{10, "3"}}, 30, 72}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fretix::testing
