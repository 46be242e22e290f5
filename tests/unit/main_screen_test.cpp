/*
 * Checks what the main screen shows for a given program state, and how cells of the piece map to
 * screen places. The screen tests set fields of the state, draw, then read rows back as text and
 * as colours, one hexadecimal digit per cell with a space where the cell is blank. The note test
 * calls DrawMainScreen first and RedrawStaves after it, then reads the notes from the result. The
 * tests of name fitting and index arithmetic need no screen.
 */
#include "core/main_screen.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/fitted_name.h"
#include "core/staves.h"
#include "editor_fixture.h"

namespace fretix::testing {
namespace {

class MainScreenTest : public EditorTest {};

TEST_F(MainScreenTest, StartUpShowsTheMainScreenInItsColours) {
  run("");
  EXPECT_EQ(ScreenText(screen()), Joined(StartScreenRows()));
  // Columns 1 to 73: the string's letter between two blanks, then 70 white cells. The staff number
  // adds a b at column 74 on a staff's first row only, so row 3 ends without it.
  const std::string staffLine = " f " + std::string(70, 'f');
  EXPECT_EQ(RowColours(screen(), 1), staffLine + "b");
  EXPECT_EQ(RowColours(screen(), 3), staffLine);
  EXPECT_EQ(RowColours(screen(), 9), staffLine + "b");
  // The box: frame cyan, texts white, banner light blue, hint yellow.
  EXPECT_EQ(RowColours(screen(), 15), std::string(75, '3'));
  EXPECT_EQ(RowColours(screen(), 16),
            "3 f f ffffff       f f fffff ff 3 f f fffff ffffff        ff f fff ffffff 3");
  EXPECT_EQ(RowColours(screen(), 18),
            "3 f f fff          f f ffff     3 f f fffff fff      3333333333 33333333333");
  EXPECT_EQ(RowColours(screen(), 19),
            "3 f f fffffff      f f fffffff  3 f f ffff           3                    3");
  EXPECT_EQ(RowColours(screen(), 21),
            "3  99999999                     3333333 333                 33 3333333333 3");
  EXPECT_EQ(RowColours(screen(), 22),
            std::string(27, '3') + "eeeeee eeee eee eeeee" + std::string(27, '3'));
}

TEST_F(MainScreenTest, ShowsStaffNumbersFileNameAndChordModeMark) {
  // ViewTop counts staves from 0 and the screen from 1, so 18 shows the last two staves as 19 and
  // 20.
  state().ViewTop = 18;
  state().CurrentFileName = "SONG.FTX";
  state().AutoAdvance = 0;
  DrawMainScreen(program);
  EXPECT_EQ(RowText(screen(), 1).substr(73), "19   C");
  EXPECT_EQ(RowColours(screen(), 1).substr(73), "bb   6");
  EXPECT_EQ(RowText(screen(), 9).substr(73), "20");
  EXPECT_EQ(RowText(screen(), 19),
            "║ | = measure      ~ = vibrato  ║ q = Quit           ║    SONG.FTX        ║");
  EXPECT_EQ(RowColours(screen(), 19).substr(58, 8), "bbbbbbbb");
  // The mark leaves the current colour at 11; without it, 15.
  EXPECT_EQ(screen().colour(), 11);
  // Drawn over the same screen, so the C left at column 79 has to be blanked, not just left out.
  state().AutoAdvance = -1;
  DrawMainScreen(program);
  EXPECT_EQ(screen().colour(), 15);
  EXPECT_EQ(CellsText(screen(), 1, 79, 1), " ");
}

// A name too long for the box shows its end behind a cut mark, and never
// reaches the frame.
TEST_F(MainScreenTest, LongFileNameIsShortenedToTheBox) {
  // The name has 16 cells and the frame the 17th. A name of 21 characters keeps its last 15 behind
  // the mark.
  const struct {
    std::string name;
    std::string shown;  // columns 59 to 75
  } cases[] = {
      {"SIXTEEN_CHAR.FTX", "SIXTEEN_CHAR.FTX║"},
      {"AVERYLONGFILENAME.FTX", "«ONGFILENAME.FTX║"},
      {std::string(300, 'n') + "/end.ftx", "«nnnnnnn/end.ftx║"},
  };
  const std::vector<std::string> start = StartScreenRows();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state().CurrentFileName = c.name;
    DrawMainScreen(program);
    EXPECT_EQ(CellsText(screen(), 19, 59, 17), c.shown);
    EXPECT_EQ(RowColours(screen(), 19).substr(58), std::string(16, 'b') + "3");
    // The rows of `start` count from 0, so start[19] is screen row 20, the one a name running on
    // would spoil.
    EXPECT_EQ(RowText(screen(), 20), start[19]);
    EXPECT_EQ(state().CurrentFileName, c.name);
  }
}

// The mark counts towards the room: with room 7 it stands before the last 6 characters, and with
// room 1 it stands alone.
TEST(FittedNameTest, KeepsTheEndBehindAMark) {
  const struct {
    std::string_view name;
    std::size_t room;
    std::string fitted;
  } cases[] = {
      {"", 16, ""},
      {"song.ftx", 8, "song.ftx"},
      {"song.ftx", 7, "\xAEng.ftx"},
      {"song.ftx", 1, "\xAE"},
      {"song.ftx", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.room));
    EXPECT_EQ(FittedName(c.name, c.room), c.fitted);
  }
}

TEST_F(MainScreenTest, RedrawShowsCellsOfBothVisibleStavesOnly) {
  state().ViewTop = 3;
  // Staff 3 starts at row 1 and staff 4 at row 9, with column 0 at screen column 5. String 5,
  // column 67 of staff 4 is therefore row 14, column 72.
  state().Document[CellIndex(3, 0, 0)] = "7";
  state().Document[CellIndex(4, 5, 67)] = "-";
  state().Document[CellIndex(5, 0, 0)] = "9";    // not visible
  state().Document[CellIndex(3, 2, 10)] = "12";  // runs on into the next column
  state().Document[CellIndex(3, 2, 11)] = "h";   // ... which overwrites its second digit
  DrawMainScreen(program);
  RedrawStaves(program);
  EXPECT_EQ(screen().charAt(1, 5), '7');
  EXPECT_EQ(screen().cell(1, 5).attr, 14);
  EXPECT_EQ(screen().charAt(14, 72), '-');
  EXPECT_EQ(screen().cell(14, 72).attr, 15);
  EXPECT_EQ(CellsText(screen(), 3, 15, 3), "1h-");
  EXPECT_EQ(screen().colour(), 15);
}

TEST(CellAddressing, IndexAndPlaceAgree) {
  // The index is (staff * 6 + string) * 68 + column: (19 * 6 + 5) * 68 + 67 = 8159, the last cell
  // of the piece.
  EXPECT_EQ(CellIndex(19, 5, 67), 8159);
  ProgramState s;
  s.ViewTop = 3;
  s.EditorCursor = {9, 5};
  EXPECT_EQ(CursorCellIndex(s), 1632);
  s.EditorCursor = {6, 72};
  EXPECT_EQ(CursorCellIndex(s), 1631);
  // Both sides of a string's end (67, 68) and of a staff's end (407, 408), where a wrong divisor
  // would show.
  for (const int i : {0, 67, 68, 407, 408, 1631, 8159}) {
    const CellPlace at = PlaceOfCell(i);
    EXPECT_EQ(CellIndex(at.staff, at.stringRow, at.column), i);
  }
}

}  // namespace
}  // namespace fretix::testing
