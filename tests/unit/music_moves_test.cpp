// Selecting, copying, cutting, pasting, inserting and transposing through
// the headless program: what the keys do to the document, the screen and
// the history.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_layout.h"
#include "editor_fixture.h"

namespace fretix::testing {
namespace {

constexpr char kSelected = 'a';  // colour 10 as RowColours writes it

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r";
  return out;
}

// Columns 0 to 6 of staff 1 hold a chord, notes and a bar; the cursor ends
// after them, at column 7 of the high E.
const std::string kTab = Lines({
    "e|1--9-5|",
    "B|-2----|",
    "G|--3---|",
    "D|------|",
    "A|------|",
    "E|0----7|",
});

// Frets with room to grow.
const std::string kRoomyTab = Lines({
    "e|1--9--5|",
    "B|-------|",
    "G|-------|",
    "D|-------|",
    "A|-------|",
    "E|0-----7|",
});

constexpr std::string_view kToFirstColumn = "<Left><Left><Left><Left><Left><Left><Left>";

class MusicMovesTest : public EditorTest {
 protected:
  // The tab pasted at the start, then the keys; the checks run once the
  // program has taken them and waits for more.
  void onTab(std::string_view keys, const std::string& tab = kTab) {
    backend.paste(tab);
    backend.type(keys);
  }
  void then(std::string_view keys) { backend.type(keys); }
  void check(std::function<void()> checks) { backend.meanwhile(std::move(checks)); }
  void finish() { run(""); }
  // A staff's string line from column 0, "-" for an empty cell.
  std::string line(int staff, int stringRow, int length = 12) {
    std::string out;
    for (int c = 0; c < length; ++c) {
      const TabCell& text = cell(staff, stringRow, c);
      out += text.empty() ? "-" : text;
    }
    return out;
  }
  std::string colours(int row, int col, int length) {
    return RowColours(screen(), row)
        .substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(length));
  }
  std::string messageRow() { return RowText(screen(), kMessageRow); }
};

// Back to column 0, then Shift+Right three times: columns 0 to 3 of every
// string.
const std::string kSelectFirstFour = std::string(kToFirstColumn) + "<S-Right><S-Right><S-Right>";

TEST_F(MusicMovesTest, ShiftRightMarksColumnsOnEveryStringUntilAPlainKeyEndsIt) {
  onTab(kSelectFirstFour);
  check([&] {
    EXPECT_EQ(cursor().col, kFirstCellColumn + 3);
    for (int row = 2; row <= 6; ++row) {
      EXPECT_EQ(colours(row, 5, 5), std::string(4, kSelected) + "f") << "row " << row;
    }
  });
  then("<Right>");
  check([&] {
    EXPECT_EQ(cursor().col, kFirstCellColumn + 4);
    EXPECT_EQ(colours(2, 5, 4), "feff");  // the B string's "-2--" as before
    EXPECT_EQ(colours(6, 5, 4), "efff");
    EXPECT_FALSE(state().Marked.active);
  });
  finish();
}

TEST_F(MusicMovesTest, ANoteKeyEndsTheSelectionAndIsTypedAsAlways) {
  onTab(kSelectFirstFour + "4");
  check([&] {
    EXPECT_FALSE(state().Marked.active);
    EXPECT_EQ(line(0, 0, 7), "1--4-5|");
    EXPECT_EQ(colours(2, 5, 4), "feff");
  });
  finish();
}

TEST_F(MusicMovesTest, ShiftKeysStopAtTheStaffsEndsAndHomeEndReachThem) {
  onTab("<S-End>");
  check([&] {
    EXPECT_EQ(cursor().col, kLastCellColumn);
    EXPECT_EQ(colours(3, 12, 61), std::string(61, kSelected));
    EXPECT_EQ(colours(3, 5, 7), "ffefffe");
  });
  then("<S-Right>");
  check([&] { EXPECT_EQ(cursor().col, kLastCellColumn); });
  then("<S-Home><S-Left>");
  check([&] {
    EXPECT_EQ(cursor().col, kFirstCellColumn);
    EXPECT_EQ(cursor().row, 1);
    EXPECT_EQ(colours(3, 5, 8), std::string(8, kSelected));  // from column 7 back to 0
    EXPECT_EQ(colours(3, 13, 4), "ffff");
  });
  finish();
}

TEST_F(MusicMovesTest, ABarCopiedAndPastedComesTwiceAndTheRestMovesRight) {
  onTab(kSelectFirstFour + "<C-c><Right><C-v>");
  check([&] {
    EXPECT_EQ(line(0, 0), "1--91--9-5|-");
    EXPECT_EQ(line(0, 1), "-2---2----|-");
    EXPECT_EQ(line(0, 2), "--3---3---|-");
    EXPECT_EQ(line(0, 5), "0---0----7|-");
    EXPECT_EQ(line(1, 0), "------------");  // the next staff untouched
    EXPECT_EQ(CellsText(screen(), 2, 5, 12), "-2---2----|-");
    EXPECT_EQ(cursor().col, kFirstCellColumn + 8);  // after what was pasted
    // The copy went to the terminal's clipboard as a text tab.
    ASSERT_EQ(backend.clipboard().size(), 1u);
    EXPECT_EQ(backend.clipboard()[0],
              "E +1--9+\nB |-2--|\nG |--3-|\nD |----|\nA |----|\nE +0---+\n");
  });
  then("u");
  check([&] {
    EXPECT_EQ(line(0, 0), "1--9-5|-----");
    EXPECT_EQ(line(0, 5), "0----7|-----");
  });
  then("<C-r>");
  check([&] { EXPECT_EQ(line(0, 0), "1--91--9-5|-"); });
  finish();
}

TEST_F(MusicMovesTest, CutAndDeleteTakeColumnsOutAndTheRestMovesLeft) {
  // Ctrl-X of the cursor's column alone: column 0.
  onTab(std::string(kToFirstColumn) + "<C-x>");
  check([&] {
    EXPECT_EQ(line(0, 0), "--9-5|------");
    EXPECT_EQ(line(0, 5), "----7|------");
    EXPECT_EQ(cell(0, 0, kColumns - 1), "");
    EXPECT_EQ(CellsText(screen(), 6, 5, 6), "----7|");
    ASSERT_EQ(backend.clipboard().size(), 1u);
    // Delete with a selection takes it out without copying; the copy stays.
  });
  then("<S-Right><S-Right><Del>");
  check([&] {
    EXPECT_EQ(line(0, 0), "-5|---------");
    EXPECT_EQ(line(0, 5), "-7|---------");
    EXPECT_EQ(backend.clipboard().size(), 1u);
  });
  then("<C-v>");
  check([&] {
    EXPECT_EQ(line(0, 0), "1-5|--------");  // the column cut first
  });
  then("uu");
  check([&] { EXPECT_EQ(line(0, 0), "--9-5|------"); });
  finish();
}

TEST_F(MusicMovesTest, AnInsertedColumnOpensAtTheCursorAndIsRefusedWhenANoteWouldFallOff) {
  TabDocument before{};
  onTab("<Left><Left><Left>i");
  check([&] {
    EXPECT_EQ(line(0, 0), "1--9--5|----");
    EXPECT_EQ(line(0, 5), "0-----7|----");
    EXPECT_EQ(cursor().col, kFirstCellColumn + 4);
    // A note in the staff's last column cannot move on.
  });
  then("<End><End>8<Left>");
  check([&] {
    ASSERT_EQ(cell(0, 0, kColumns - 1), "8");
    before = state().Document;
  });
  then("i");
  check([&] {
    EXPECT_EQ(messageRow(), "No room: notes would fall off the end of the staff");
    EXPECT_EQ(state().Document, before);
  });
  then("x");  // the key after the message only clears it
  check([&] {
    EXPECT_EQ(messageRow(), "");
    EXPECT_EQ(state().Document, before);
  });
  finish();
}

TEST_F(MusicMovesTest, TransposeMovesTheSelectionsFretsAndGrowsANineIntoTwoCells) {
  // Columns 3 to 6: the 9, the 5 and the 7 go up, the 1 and 0 before them stay.
  onTab("<Left><Left><Left><Left><Left><S-Right><S-Right><S-Right>]", kRoomyTab);
  check([&] {
    EXPECT_EQ(line(0, 0), "1--10-6|----");
    EXPECT_EQ(line(0, 5), "0-----8|----");
    EXPECT_TRUE(state().Marked.active);  // still there for the next press
  });
  then("[");
  check([&] {
    EXPECT_EQ(line(0, 0), "1--9--5|----");
    EXPECT_EQ(line(0, 5), "0-----7|----");
  });
  then("u");
  check([&] { EXPECT_EQ(line(0, 0), "1--10-6|----"); });
  finish();
}

TEST_F(MusicMovesTest, TransposeOfThePieceRefusesAnOpenStringGoingDownAndSaysWhere) {
  onTab("[", kRoomyTab);
  check([&] {
    EXPECT_EQ(messageRow(), "Fret 0 cannot go down: staff 1, column 1");
    EXPECT_EQ(line(0, 5), "0-----7|----");
    EXPECT_EQ(line(0, 0), "1--9--5|----");
  });
  then("x]");
  check([&] {
    EXPECT_EQ(line(0, 0), "2--10-6|----");
    EXPECT_EQ(line(0, 5), "1-----8|----");
  });
  finish();
}

TEST_F(MusicMovesTest, ANineThatWouldRunIntoTheNextFretIsRefused) {
  onTab("]");
  check([&] {
    EXPECT_EQ(messageRow(), "No room for Fret 9 up: staff 1, column 4");
    EXPECT_EQ(line(0, 0), "1--9-5|-----");
  });
  finish();
}

TEST_F(MusicMovesTest, HarmonicsStayAndAreCounted) {
  onTab("<Home>]",
        Lines({"e|<12>-3|", "B|------|", "G|------|", "D|------|", "A|------|", "E|------|"}));
  check([&] {
    EXPECT_EQ(line(0, 0, 7), "<12>-4|");
    EXPECT_EQ(messageRow(), "1 harmonic left as written");
  });
  finish();
}

TEST_F(MusicMovesTest, StavesSelectedWithShiftDownAreCutAndPastedWhole) {
  // Staff 1 holds the tab, staff 2 a 4, staff 3 a 6.
  onTab("<PgDn>4<PgDn>6<PgUp><PgUp><S-Down>");
  check([&] {
    ASSERT_EQ(cell(1, 0, 7), "4");
    ASSERT_EQ(cell(2, 0, 8), "6");
    ASSERT_EQ(state().ViewTop, 0);
    EXPECT_EQ(colours(2, 5, 68), std::string(68, kSelected));
    EXPECT_EQ(colours(10, 5, 68), std::string(68, kSelected));
  });
  then("<C-x>");
  check([&] {
    EXPECT_EQ(cell(0, 0, 8), "6");  // staff 3 moved up to staff 1
    EXPECT_EQ(line(1, 0), "------------");
    EXPECT_EQ(cursor().row, 1);
    // Pasted back before staff 1: the staves as they were.
  });
  then("<C-v>");
  check([&] {
    EXPECT_EQ(line(0, 0), "1--9-5|-----");
    EXPECT_EQ(cell(1, 0, 7), "4");
    EXPECT_EQ(cell(2, 0, 8), "6");
  });
  finish();
}

TEST_F(MusicMovesTest, StavesPastedAreRefusedWhenTheLastStaffWouldFallOff) {
  TabDocument before{};
  std::string toLast;
  for (int i = 0; i < 18; ++i) toLast += "<PgDn>";
  onTab("<S-Down><C-c><Esc>" + toLast + "3");
  check([&] {
    ASSERT_EQ(cell(19, 0, 7), "3");
    before = state().Document;
  });
  then("<C-v>");
  check([&] {
    EXPECT_EQ(messageRow(), "No room: notes would fall off staff 20");
    EXPECT_EQ(state().Document, before);
  });
  finish();
}

TEST_F(MusicMovesTest, VMarksWithThePlainCursorKeysAndTurnsToStavesOnAnotherStaff) {
  onTab(std::string(kToFirstColumn) + "v<Right><Right>");
  check([&] { EXPECT_EQ(colours(3, 5, 4), "aaaf"); });
  then("<C-c>");
  check([&] {
    EXPECT_EQ(state().Copied.width, 3);
    EXPECT_FALSE(state().Copied.staves);
  });
  then("<Down><Down><Down><Down><Down><Down>");  // on staff 2 now
  check([&] {
    EXPECT_EQ(colours(2, 5, 68), std::string(68, kSelected));
    EXPECT_EQ(colours(10, 5, 68), std::string(68, kSelected));
  });
  then("v");
  check([&] {
    EXPECT_FALSE(state().Marked.active);
    EXPECT_EQ(colours(3, 5, 4), "ffef");
  });
  finish();
}

TEST_F(MusicMovesTest, EscEndsASelectionAloneAndAnAltKeyIsTheEscAndTheKey) {
  onTab("<S-Left><Esc>");
  check([&] {
    EXPECT_FALSE(state().Marked.active);
    EXPECT_EQ(state().EscapeFlag, 0);
    EXPECT_EQ(colours(2, 11, 2), "ef");
    // Esc typed quickly before "i" arrives as Alt+i: the selection ends and
    // the column opens.
  });
  then("<Left><Left><Left><S-Left><E-i>");
  check([&] {
    EXPECT_FALSE(state().Marked.active);
    EXPECT_EQ(line(0, 0), "1---9-5|----");
    EXPECT_EQ(line(0, 1), "-2-----|----");
  });
  finish();
}

TEST_F(MusicMovesTest, FreestyleAndPromptsTakeShiftKeysAsBefore) {
  // In freestyle entry Shift+Left is stored as its key code, as Left's own
  // code would be; no selection begins.
  onTab("<Home>a<S-Left><Enter>");
  check([&] {
    EXPECT_EQ(cell(0, 0, 0), std::string("\0K", 2));
    EXPECT_FALSE(state().Marked.active);
  });
  finish();
}

TEST_F(MusicMovesTest, ATerminalsPasteEndsTheSelectionAndLaysItsTabAtTheCursor) {
  onTab(std::string(kToFirstColumn) + "<S-Right>");
  backend.paste(Lines({"e|7|", "B|-|", "G|-|", "D|-|", "A|-|", "E|-|"}));
  check([&] {
    EXPECT_FALSE(state().Marked.active);
    EXPECT_EQ(line(0, 0, 7), "17|9-5|");
    EXPECT_EQ(colours(3, 5, 3), "ffe");
  });
  finish();
}

TEST_F(MusicMovesTest, ACopyGoesWithEraseAll) {
  onTab("<C-c>ey");
  check([&] { EXPECT_TRUE(state().Copied.empty()); });
  then("<C-v>");
  check([&] { EXPECT_EQ(messageRow(), "Nothing copied yet: Ctrl-C copies"); });
  finish();
}

}  // namespace
}  // namespace fretix::testing
