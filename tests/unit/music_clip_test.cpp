// Copying, removing and inserting columns of one staff and whole staves:
// what moves, what comes in empty, and the refusals that change nothing.
#include "piece/music_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tab_lines.h"

namespace fretix::testing {
namespace {

using StaffLines = std::array<std::string, kStrings>;
using Change = std::function<bool(TabDocument&)>;

// The staff the column cases work on, between two full ones that must not move.
constexpr int kStaff = 1;

// Lays `lines` on kStaff between a staff of letters and a staff of digits. Neighbouring cells
// there differ, both along a string and from string to string, so a move that reaches into them by
// one cell shows up. The staves after these three stay empty.
TabDocument PieceAround(const StaffLines& lines) {
  TabDocument piece;
  for (int s = 0; s < kStrings; ++s) {
    for (int c = 0; c < kColumns; ++c) {
      piece[CellIndex(kStaff - 1, s, c)] = std::string(1, static_cast<char>('a' + (c + s) % 26));
      piece[CellIndex(kStaff + 1, s, c)] = std::string(1, static_cast<char>('0' + (c + s) % 10));
    }
    Lay(piece, kStaff, s, lines[static_cast<std::size_t>(s)]);
  }
  return piece;
}

// Columns as the editor copies them; a shorter line ends in empty cells.
MusicClip ColumnsClip(const StaffLines& lines) {
  // The clip is as wide as its longest line, counted in cells and not characters: "[12]" is one
  // cell.
  std::size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, CellsOf(line).size());
  MusicClip clip{false, static_cast<int>(width), {}};
  for (const std::string& line : lines) {
    std::vector<TabCell> cells = CellsOf(line);
    // Padding keeps the cells a full block, string after string. {"ab", "", "", "", "", "cd"}
    // gives width 2 and 12 cells, with "c" at index 5 * 2 = 10.
    cells.resize(width);
    clip.cells.insert(clip.cells.end(), cells.begin(), cells.end());
  }
  return clip;
}

// Both ends are included: 3 to 5 takes out three columns and turns "0123456789" into "0126789".
// The fixed true lets a removal share the Change type with insertions, which can be refused.
Change RemoveColumns(int from, int to) {
  return [from, to](TabDocument& piece) {
    RemoveMusic(piece, MusicRange::Columns(kStaff, from, to));
    return true;
  };
}
// The clip is built here and held by the lambda, because `lines` may refer to a temporary that is
// gone when the test runs the change.
Change InsertColumns(int column, const StaffLines& lines) {
  return [column, clip = ColumnsClip(lines)](TabDocument& piece) {
    return InsertMusic(piece, kStaff, column, clip);
  };
}
Change InsertEmpty(int column) {
  return [column](TabDocument& piece) { return InsertEmptyColumn(piece, kStaff, column); };
}

// One change to the staff in the middle. `done` is the result the change must return; when it is
// false, `after` is not read and can stay empty.
struct ColumnCase {
  const char* name;
  StaffLines before;
  Change change;
  bool done;
  StaffLines after;  // on a refusal the piece stays as it was
};

class ColumnMoveTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnMoveTest, MovesTheStaffsColumnsAndNothingElse) {
  const ColumnCase& c = GetParam();
  TabDocument piece = PieceAround(c.before);
  EXPECT_EQ(c.change(piece), c.done);
  // A refusal is held to the untouched piece, so a change that moves some cells and then returns
  // false fails.
  const TabDocument expected = PieceAround(c.done ? c.after : c.before);
  for (int s = 0; s < kStrings; ++s) {
    // Comparing line by line names the string that went wrong; the comparison of the whole piece
    // below then covers the neighbours too.
    EXPECT_EQ(Line(piece, kStaff, s), Line(expected, kStaff, s)) << "string " << s;
  }
  EXPECT_TRUE(piece == expected) << "another staff changed";
}

// The last line starts with empty cells, which have to move like notes: without column 0 it reads
// "-p-q". Its "q" in column 4 goes when columns 3 to 5 are removed.
const StaffLines kTwoLines = {"0123456789", "", "abcdefghij", "", "", "--p-q"};

// An insertion is refused when a filled cell would pass column 67, while empty cells may drop off.
// In Ends("1", "7--") the 7 is in column 65, so two new columns move it to 67 and it fits; in
// Ends("1", "7-") it would go from 66 to 68. The clip's own cells follow the same rule: at column
// 66, "a--" loses just an empty cell, but "--a" would put its note in column 68. A stored dash,
// written "[-]", counts as filled, unlike the plain "-" of an empty cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnMoveTest,
    ::testing::Values(
        ColumnCase{"RemoveFromTheMiddle",
                   kTwoLines,
                   RemoveColumns(3, 5),
                   true,
                   {"0126789", "", "abcghij", "", "", "--p"}},
        ColumnCase{"RemoveTheFirstColumn",
                   kTwoLines,
                   RemoveColumns(0, 0),
                   true,
                   {"123456789", "", "bcdefghij", "", "", "-p-q"}},
        ColumnCase{"RemoveTheLastColumns",
                   {Ends("1", "wxyz"), "", "", "", "", Ends("", "56-")},
                   RemoveColumns(66, 67),
                   true,
                   {Ends("1", "wx--"), "", "", "", "", Ends("", "5--")}},
        ColumnCase{"RemoveTheWholeStaff",
                   {Ends("1", "2"), "3", "", "", "", "4"},
                   RemoveColumns(0, kColumns - 1),
                   true,
                   {}},
        ColumnCase{"RemoveMovesLongerCellsWhole",
                   {"1[12]3[-]5[<7>]"},
                   RemoveColumns(0, 0),
                   true,
                   {"[12]3[-]5[<7>]"}},
        ColumnCase{"InsertInTheMiddle",
                   {"0123", "", "", "", "", "wxyz"},
                   InsertColumns(2, {"ab", "", "", "", "", "cd"}),
                   true,
                   {"01ab23", "", "", "", "", "wxcdyz"}},
        ColumnCase{"InsertAtTheFirstColumn",
                   {"0123", "", "", "-9"},
                   InsertColumns(0, {"a", "", "", "b"}),
                   true,
                   {"a0123", "", "", "b-9"}},
        ColumnCase{"InsertAtTheLastColumn",
                   {"0123"},
                   InsertColumns(kColumns - 1, {"z", "y"}),
                   true,
                   {Ends("0123", "z"), Ends("", "y")}},
        ColumnCase{
            "InsertMovesLongerCellsWhole", {"[12]h[<5>]"}, InsertEmpty(1), true, {"[12]-h[<5>]"}},
        ColumnCase{"AnEmptyColumnInTheMiddle",
                   kTwoLines,
                   InsertEmpty(1),
                   true,
                   {"0-123456789", "", "a-bcdefghij", "", "", "---p-q"}},
        ColumnCase{"AnEmptyColumnAtTheLastColumn",
                   {Ends("1", "2-")},
                   InsertEmpty(kColumns - 1),
                   true,
                   {Ends("1", "2-")}},
        ColumnCase{"AShiftThatDropsOnlyEmptyCells",
                   {Ends("1", "7--"), "", Ends("", "6--")},
                   InsertColumns(65, {"ab"}),
                   true,
                   {Ends("1", "ab7"), "", Ends("", "--6")}},
        ColumnCase{"AClipWiderThanTheRoomLeftWithEmptyCellsPastIt",
                   {Ends("1", "5--")},
                   InsertColumns(66, {"a--", "", "", "", "", "b"}),
                   true,
                   {Ends("1", "5a-"), "", "", "", "", Ends("", "b-")}},
        ColumnCase{"NothingCopiedChangesNothing", kTwoLines,
                   [](TabDocument& piece) { return InsertMusic(piece, kStaff, 4, MusicClip{}); },
                   true, kTwoLines},
        ColumnCase{"RefusedWhenANoteWouldFallOff",
                   {Ends("1", "7-")},
                   InsertColumns(10, {"ab"}),
                   false,
                   {}},
        ColumnCase{"RefusedWhenTheLastColumnHoldsANote",
                   {Ends("1", "7")},
                   InsertEmpty(kColumns - 1),
                   false,
                   {}},
        ColumnCase{"RefusedWhenADashWouldFallOff",
                   {"", "", "", Ends("", "[-]")},
                   InsertEmpty(0),
                   false,
                   {}},
        ColumnCase{"RefusedByOneStringAloneMovesNoString",
                   {"0123", "0123", "0123", "0123", Ends("", "x"), "0123"},
                   InsertEmpty(2),
                   false,
                   {}},
        ColumnCase{"RefusedWhenTheClipsNoteWouldLandPastTheEnd",
                   {"1"},
                   InsertColumns(66, {"--a"}),
                   false,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected clips come from ColumnsClip, so this also ties the layout the insert cases use to
// the one CopyMusic produces. The "[12]" in column 0 must come as one whole cell, and columns 1 to
// 3 of that string are empty.
TEST(CopyMusic, ColumnsComeStringByString) {
  const TabDocument piece = PieceAround({"01234", "", "", "[12]", "", "abcde"});
  EXPECT_EQ(CopyMusic(piece, MusicRange::Columns(kStaff, 1, 3)),
            ColumnsClip({"123", "---", "---", "---", "---", "bcd"}));
  EXPECT_EQ(CopyMusic(piece, MusicRange::Columns(kStaff, 0, 0)),
            ColumnsClip({"0", "-", "-", "[12]", "-", "a"}));
}

// Staves for the staff cases: a letter is a staff holding that letter in a
// cell of every string and in its last cell, "!" one holding a lone "-",
// "." an empty one.
std::vector<TabCell> StaffOf(char mark) {
  std::vector<TabCell> cells(kCellsPerStaff);
  if (mark == '!') {
    cells[CellIndex(0, 3, 30)] = "-";
  } else if (mark != '.') {
    // The letter steps two columns to the right with each string, from column 0 to column 10, so
    // swapped strings or shifted columns no longer match. The last cell, index 407, catches a copy
    // that stops short.
    for (int s = 0; s < kStrings; ++s) cells[CellIndex(0, s, 2 * s)] = std::string(1, mark);
    cells[CellIndex(0, kStrings - 1, kColumns - 1)] = std::string(1, mark);
  }
  return cells;
}

// Staff k gets the k-th mark and the staves after the last mark stay empty. The cells are copied
// straight into the piece, so there may be at most kStaves marks.
TabDocument Staves(std::string_view marks) {
  TabDocument piece;
  for (std::size_t k = 0; k < marks.size(); ++k) {
    const std::vector<TabCell> cells = StaffOf(marks[k]);
    std::copy(cells.begin(), cells.end(), piece.begin() + CellIndex(static_cast<int>(k), 0, 0));
  }
  return piece;
}

// The reverse of Staves, always kStaves characters long. A staff that matches no candidate cell
// for cell, such as one mixed from two staves, reads as "?".
std::string StaffMarks(const TabDocument& piece) {
  std::string marks;
  for (int staff = 0; staff < kStaves; ++staff) {
    const auto first = piece.begin() + CellIndex(staff, 0, 0);
    char mark = '?';
    // A letter used in a case has to be in this list. Otherwise the expected and the actual staff
    // would both read "?" and could match by mistake.
    for (const char candidate : std::string_view(".!ABCDEFGHIJKLMNOPQRSTXYZ")) {
      const std::vector<TabCell> cells = StaffOf(candidate);
      if (std::equal(cells.begin(), cells.end(), first)) mark = candidate;
    }
    marks += mark;
  }
  return marks;
}

Change RemoveStaves(int from, int to) {
  return [from, to](TabDocument& piece) {
    RemoveMusic(piece, MusicRange::Staves(from, to));
    return true;
  };
}
// Inserts before `staff` the staves `marks` stand for.
Change InsertStaves(int staff, std::string_view marks) {
  // The clip is taken with CopyMusic rather than built by hand, so these cases depend on it as
  // well. `marks` must not be empty, as the last staff copied is its length minus 1. Empty staves
  // count: "X.." makes a clip of three.
  const TabDocument source = Staves(marks);
  const MusicClip clip =
      CopyMusic(source, MusicRange::Staves(0, static_cast<int>(marks.size()) - 1));
  return [staff, clip](TabDocument& piece) { return InsertMusic(piece, staff, 0, clip); };
}

// Staves count from 0 here, so 19 is the twentieth and last. A `before` shorter than twenty marks
// ends in empty staves.
struct StaffCase {
  const char* name;
  const char* before;
  Change change;
  bool done;
  const char* after;  // on a refusal the piece stays as it was
};

class StaffMoveTest : public ::testing::TestWithParam<StaffCase> {};

TEST_P(StaffMoveTest, MovesWholeStaves) {
  const StaffCase& c = GetParam();
  TabDocument piece = Staves(c.before);
  EXPECT_EQ(c.change(piece), c.done);
  // Passing the expected marks through Staves fills them up with dots to twenty, so "ADE" can be
  // compared with the marks read from a whole piece.
  EXPECT_EQ(StaffMarks(piece), StaffMarks(Staves(c.done ? c.after : c.before)));
}

constexpr const char* kAll = "ABCDEFGHIJKLMNOPQRST";

// The rule is that of the columns, with whole staves. In "ABC...............T." the T is staff 18
// and one new staff moves it to 19, which fits. The S of "A.................S." is also staff 18,
// but two new staves would put it at 20, past the end, so nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaffMoveTest,
    ::testing::Values(
        StaffCase{"RemoveFromTheMiddle", "ABCDE", RemoveStaves(1, 2), true, "ADE"},
        StaffCase{"RemoveTheFirst", "ABCDE", RemoveStaves(0, 0), true, "BCDE"},
        StaffCase{"RemoveTheLast", kAll, RemoveStaves(19, 19), true, "ABCDEFGHIJKLMNOPQRS"},
        StaffCase{"RemoveTheLastThree", kAll, RemoveStaves(17, 19), true, "ABCDEFGHIJKLMNOPQ"},
        StaffCase{"RemoveThePiece", kAll, RemoveStaves(0, kStaves - 1), true, ""},
        StaffCase{"InsertBeforeAStaff", "ABCDE", InsertStaves(1, "XY"), true, "AXYBCDE"},
        StaffCase{"InsertBeforeTheFirst", "ABCDE", InsertStaves(0, "X"), true, "XABCDE"},
        StaffCase{"InsertBeforeTheLast", "ABCDE", InsertStaves(19, "X"), true,
                  "ABCDE..............X"},
        StaffCase{"AShiftThatDropsOnlyEmptyStaves", "ABC...............T.", InsertStaves(0, "X"),
                  true, "XABC...............T"},
        StaffCase{"AClipWiderThanTheRoomLeftWithEmptyStavesPastIt", "AB", InsertStaves(19, "X.."),
                  true, "AB.................X"},
        StaffCase{"RefusedPastStaffTwenty", "A..................T", InsertStaves(5, "X"), false,
                  ""},
        StaffCase{"RefusedWhenTwoDoNotFit", "A.................S.", InsertStaves(5, "XY"), false,
                  ""},
        StaffCase{"RefusedByALoneDash", "A..................!", InsertStaves(0, "X"), false, ""},
        StaffCase{"RefusedWhenTheClipsStaffWouldLandPastTheEnd", "AB", InsertStaves(19, ".X"),
                  false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// What is cut and pasted back where it was leaves the piece as it was.
TEST(MusicClip, ACutPastedBackWhereItWasRestoresThePiece) {
  // With each staff filled, pasting whole staves back fits only because the cut left as many empty
  // ones at the end.
  TabDocument piece = Staves(kAll);
  // Puts a two-character cell, a stored dash and a note in the last column into the staff that the
  // column ranges cut, so these must survive the round trip too.
  Lay(piece, 2, 3, Ends("1[12]3[-]", "x"));
  for (const MusicRange& range :
       {MusicRange::Columns(2, 0, 2), MusicRange::Columns(2, 3, 40),
        MusicRange::Columns(2, 60, kColumns - 1), MusicRange::Staves(0, 0),
        MusicRange::Staves(2, 5), MusicRange::Staves(17, kStaves - 1)}) {
    TabDocument cut = piece;
    // The copy has to come before the removal, which closes the gap and overwrites the cells.
    const MusicClip clip = CopyMusic(cut, range);
    RemoveMusic(cut, range);
    // Without this check, a removal and an insertion that both did nothing would pass.
    EXPECT_FALSE(cut == piece);
    EXPECT_TRUE(InsertMusic(cut, range.firstStaff, range.firstColumn, clip));
    EXPECT_TRUE(cut == piece) << "staves " << range.firstStaff << " to " << range.lastStaff
                              << ", columns " << range.firstColumn << " to " << range.lastColumn;
  }
}

}  // namespace
}  // namespace fretix::testing
