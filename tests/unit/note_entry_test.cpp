// Typing notes, marks, freestyle text and measure bars, with and without Chord Mode.
#include "editor_fixture.h"

namespace fretix::testing {
namespace {

class NoteEntryTest : public EditorTest {};

// Five Right presses take the cursor from screen column 5 to column 10.
constexpr const char* kToColumn10 = "<Right><Right><Right><Right><Right>";

TEST_F(NoteEntryTest, DigitsAdvanceTheCursor) {
  run(std::string(kToColumn10) + "12");
  EXPECT_EQ(cell(0, 0, 5), "1");
  EXPECT_EQ(cell(0, 0, 6), "2");
  EXPECT_EQ(cursor().col, 12);
  EXPECT_EQ(CellsText(screen(), 1, 10, 2), "12");
  EXPECT_EQ(RowColours(screen(), 1).substr(9, 2), "ee");
}

TEST_F(NoteEntryTest, ChordModeKeepsTheCursorInPlace) {
  run(std::string("c") + kToColumn10 + "12");
  EXPECT_EQ(cell(0, 0, 5), "2");
  EXPECT_EQ(cell(0, 0, 6), "");
  EXPECT_EQ(cursor().col, 10);
}

TEST_F(NoteEntryTest, EveryNoteKeyFillsItsOwnCell) {
  const std::string keys = "0123456789brhp/\\~xt";
  run(keys);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(cell(0, 0, static_cast<int>(i)), std::string(1, keys[i]));
  }
  EXPECT_EQ(cursor().col, 5 + static_cast<int>(keys.size()));
}

TEST_F(NoteEntryTest, AFigureFillsNeighbouringCells) {
  run("<Down>4h6p4");
  const char* expected[] = {"4", "h", "6", "p", "4"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cell(0, 1, i), expected[i]);
  EXPECT_EQ(CellsText(screen(), 2, 5, 6), "4h6p4-");
}

TEST_F(NoteEntryTest, TypingAtTheLastColumnOverwrites) {
  run("<End>12");
  EXPECT_EQ(cell(0, 0, 67), "2");
  EXPECT_EQ(cursor().col, 72);
  EXPECT_EQ(cursor().row, 1);
}

TEST_F(NoteEntryTest, CapitalsAndDashAreNotNotes) {
  run("-BHX");
  for (const TabCell& c : state().Document) ASSERT_TRUE(c.empty());
  EXPECT_EQ(cursor().col, 5);
}

TEST_F(NoteEntryTest, FreestyleStoresAnyKeyUntilEnter) {
  backend.keepFrames(true);
  run("a-Q <BS><F3><Esc><Left>x<Enter>");
  EXPECT_EQ(cell(0, 0, 0), "-");
  EXPECT_EQ(cell(0, 0, 1), "Q");
  EXPECT_EQ(cell(0, 0, 2), " ");
  EXPECT_EQ(cell(0, 0, 3), "\b");
  EXPECT_EQ(cell(0, 0, 4), std::string("\0=", 2));
  EXPECT_EQ(cell(0, 0, 5), "x");  // Esc and Left were held, not stored
  // "-" looks like the staff line.
  EXPECT_EQ(screen().charAt(1, 5), '-');
  EXPECT_EQ(screen().cell(1, 5).attr, 15);
  // The held Left runs once the cycle is over.
  EXPECT_EQ(cursor().col, 10);
  EXPECT_EQ(RowText(screen(), 23), "");
  bool prompted = false;
  for (const Screen& f : backend.frames()) {
    prompted |= RowText(f, 23) == "Type characters .... [Enter] when finished";
  }
  EXPECT_TRUE(prompted);
}

TEST_F(NoteEntryTest, MeasureBarFillsTheColumnOfTheLowerStaff) {
  run("<PgDn><Down><Down><Down><Down><Down><Down><Right>|");
  EXPECT_EQ(cursor().row, 9);
  EXPECT_EQ(cursor().col, 6);
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(cell(2, s, 1), "|");
    EXPECT_EQ(cell(1, s, 1), "");
    EXPECT_EQ(screen().charAt(9 + s, 6), '|');
    // Drawn in white; the blink puts the one under the cursor back in yellow.
    if (s > 0) {
      EXPECT_EQ(screen().cell(9 + s, 6).attr, 15);
    }
  }
}

TEST_F(NoteEntryTest, ChordModeSwitchShowsItsMark) {
  run("c");
  EXPECT_EQ(state().AutoAdvance, 0);
  EXPECT_EQ(CellsText(screen(), 1, 79, 1), "C");
  EXPECT_EQ(screen().cell(1, 79).attr, 6);
  run("cc");
  EXPECT_EQ(state().AutoAdvance, -1);
  EXPECT_EQ(CellsText(screen(), 1, 79, 1), " ");
}

}  // namespace
}  // namespace fretix::testing
