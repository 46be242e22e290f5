// Moving frets by semitones: what a fret is, how it grows and shrinks a
// digit, what stays, and the refusals that leave the piece as it was.
#include "piece/fret_transpose.h"

#include <gtest/gtest.h>

#include <string>

#include "tab_lines.h"

namespace fretix::testing {
namespace {

using Refusal = TransposeResult::Refusal;

// The string line the cases lay, away from the first staff and string so
// that a place reported from the wrong line shows.
constexpr int kStaff = 2;
constexpr int kString = 4;

// Cases fill the fields by position, so their order matters. `moved` counts frets, not digits or
// cells, and columns count from 0.
struct TransposeCase {
  const char* name;
  std::string line;
  int semitones;
  std::string after;  // on a refusal the piece stays as it was
  int moved = 0;
  int harmonicsLeft = 0;
  Refusal refusal = Refusal::kNone;
  int column = 0;  // of the first refused fret
  int fret = 0;
  MusicRange range = MusicRange::WholePiece();
};

// The line serves as both input and expected result. The two counts are only placeholders, since
// the test does not compare them on a refusal.
TransposeCase Refused(const char* name, std::string line, int semitones, Refusal refusal,
                      int column, int fret) {
  return {name, line, semitones, line, 0, 0, refusal, column, fret};
}

// Both ends belong to the range: columns 2 to 4 of "1-2-3-4" move the 2 and the 3, giving
// "1-3-4-4".
TransposeCase InColumns(TransposeCase c, int from, int to) {
  c.range = MusicRange::Columns(kStaff, from, to);
  return c;
}

class TransposeTest : public ::testing::TestWithParam<TransposeCase> {};

TEST_P(TransposeTest, MovesEveryFretOrNone) {
  const TransposeCase& c = GetParam();
  TabDocument piece;
  Lay(piece, kStaff, kString, c.line);
  // A copy of the whole piece, because a refusal must leave every cell alone, not just the line
  // under test.
  const TabDocument before = piece;
  const TransposeResult result = TransposeFrets(piece, c.range, c.semitones);
  EXPECT_EQ(Line(piece, kStaff, kString), c.after);
  EXPECT_EQ(result.refusal, c.refusal);
  // A refusal is judged by its place and fret, a move by its counts. Staff and column are checked
  // only here.
  if (c.refusal != Refusal::kNone) {
    EXPECT_TRUE(piece == before) << "a refused move changed the piece";
    EXPECT_EQ(result.staff, kStaff);
    EXPECT_EQ(result.column, c.column);
    EXPECT_EQ(result.fret, c.fret);
  } else {
    EXPECT_EQ(result.moved, c.moved);
    EXPECT_EQ(result.harmonicsLeft, c.harmonicsLeft);
  }
}

// Growth needs a free cell after the 9 and another gap before the next fret: "9--5" becomes
// "10-6", but in "1-9-5" the 10 would fill columns 2 and 3 and run into the 5 as "105", so the 9
// at column 2 is refused. Shrinking leaves a dash, so "10h12" becomes "9-h11". A fret belongs to a
// range by its first cell: in "12-5-12", columns 1 to 5 leave out the first 12 but take in the
// last, which starts at 5, with both its digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransposeTest,
    ::testing::Values(
        TransposeCase{"OneDigitUp", "5-7-0", 1, "6-8-1", 3},
        TransposeCase{"OneDigitDown", "5-7-1", -1, "4-6-0", 3},
        TransposeCase{"NineUpTakesTheEmptyCellAfter", "9--5", 1, "10-6", 2},
        TransposeCase{"NineUpBeforeAMarkPastTheEmptyCell", "9-h", 1, "10h", 1},
        TransposeCase{"NineUpIntoTheLastColumn", Ends("1", "9-"), 1, Ends("2", "10"), 2},
        TransposeCase{"TenDownLeavesTheFreedCellEmpty", "10h12", -1, "9-h11", 2},
        TransposeCase{"TwoDigitsUp", "12-19-23", 1, "13-20-24", 3},
        TransposeCase{"TwoDigitsDown", "13-20-24", -1, "12-19-23", 3},
        TransposeCase{"SevenBendNineMovesBoth", "7b9-", 1, "8b10", 2},
        TransposeCase{"SevenBendNineDown", "7b9", -1, "6b8", 2},
        TransposeCase{"MarksStay", "5h7p5b7/8\\7~3x0t2|", 1, "6h8p6b8/9\\8~4x1t3|", 9},
        TransposeCase{"AHarmonicStaysAndIsCounted", "<12>-5", 1, "<12>-6", 1, 1},
        TransposeCase{"HarmonicsStayEvenAtTheEnds", "<24>-<0>-3", -1, "<24>-<0>-2", 1, 2},
        TransposeCase{"HalfABracketIsNoHarmonic", "<5-7>", 1, "<6-8>", 2},
        TransposeCase{"ACellOfSeveralCharactersIsNoFret", "[12]-3", 1, "[12]-4", 1},
        Refused("BelowZero", "3-0", -1, Refusal::kOutOfRange, 2, 0),
        Refused("AboveTwentyFour", "5-24", 1, Refusal::kOutOfRange, 2, 24),
        Refused("FiftySevenIsOneFret", "57", -1, Refusal::kOutOfRange, 0, 57),
        Refused("GrowthIntoAMark", "1-9h", 1, Refusal::kNoRoom, 2, 9),
        Refused("GrowthIntoADash", "1-9[-]", 1, Refusal::kNoRoom, 2, 9),
        Refused("GrowthAtTheStaffsEnd", Ends("1", "9"), 1, Refusal::kNoRoom, kColumns - 1, 9),
        Refused("GrowthJoiningTheNextFret", "1-9-5", 1, Refusal::kNoRoom, 2, 9),
        Refused("TheFirstRefusedFretIsReported", "3-0-9h-0", -1, Refusal::kOutOfRange, 2, 0),
        Refused("TheFirstOfTwoKindsIsReported", "9h-24", 1, Refusal::kNoRoom, 0, 9),
        InColumns({"ColumnsAlone", "1-2-3-4", 1, "1-3-4-4", 2}, 2, 4),
        InColumns({"AFretBelongsByItsFirstCell", "12-5-12", 1, "12-6-13", 2}, 1, 5),
        InColumns({"ARefusalOutsideTheColumnsDoesNotCount", "24-3", 1, "24-4", 1}, 2, 3),
        InColumns(Refused("ARefusalInsideTheColumns", "3-24-9h", 1, Refusal::kOutOfRange, 2, 24), 1,
                  2)),
    [](const auto& info) { return std::string(info.param.name); });

// Places over the piece: only the range's staves and columns move, and the
// first refused fret is the one of the lowest staff, then column, whatever
// its string.
class TransposePlacesTest : public ::testing::Test {
 protected:
  // Two fives on each of four staves, on the first and last strings and at columns 10 and 40, so a
  // range can separate them by staff or by column.
  TransposePlacesTest() {
    for (const int staff : {0, 1, 2, kStaves - 1}) {
      Lay(piece, staff, 0, "5", 10);
      Lay(piece, staff, kStrings - 1, "5", 40);
    }
  }
  // Two characters per staff, first string before last. It reads one cell for each fret, so it
  // suits only frets that stay below 10.
  std::string fives() const {
    std::string out;
    for (const int staff : {0, 1, 2, kStaves - 1}) {
      out += piece[CellIndex(staff, 0, 10)] + piece[CellIndex(staff, kStrings - 1, 40)] + " ";
    }
    return out;
  }
  TabDocument piece;
};

TEST_F(TransposePlacesTest, OnlyTheRangeMoves) {
  // The moves build on one another. Column 39 stops just short of the second five, so only the
  // first one on staff 1 becomes 6; raising staves 1 and 2 then gives "76 66", and lowering
  // everything by 2 gives "33 54 44 33".
  EXPECT_EQ(TransposeFrets(piece, MusicRange::Columns(1, 10, 39), 1).moved, 1);
  EXPECT_EQ(fives(), "55 65 55 55 ");
  EXPECT_EQ(TransposeFrets(piece, MusicRange::Staves(1, 2), 1).moved, 4);
  EXPECT_EQ(fives(), "55 76 66 55 ");
  EXPECT_EQ(TransposeFrets(piece, MusicRange::WholePiece(), -2).moved, 8);
  EXPECT_EQ(fives(), "33 54 44 33 ");
}

TEST_F(TransposePlacesTest, TheFirstRefusedFretIsReported) {
  // On staff 2 the 24 at column 3 lies on the last string and the one at column 20 on the first,
  // so a search going string by string would report the wrong one.
  Lay(piece, 2, kStrings - 1, "24", 3);
  Lay(piece, 2, 0, "24", 20);
  // The 9 cannot grow into the h. Its staff comes first, so it is reported for the whole piece
  // although its column, 30, is the highest of the three.
  Lay(piece, 1, 3, "9h", 30);
  const TabDocument before = piece;
  const TransposeResult all = TransposeFrets(piece, MusicRange::WholePiece(), 1);
  EXPECT_EQ(all.refusal, Refusal::kNoRoom);
  EXPECT_EQ(all.staff, 1);
  EXPECT_EQ(all.column, 30);
  EXPECT_EQ(all.fret, 9);
  // Leaving out staff 1 drops the 9 from the range, so the 24 at column 3 is now the first
  // refusal.
  const TransposeResult lower = TransposeFrets(piece, MusicRange::Staves(2, kStaves - 1), 1);
  EXPECT_EQ(lower.refusal, Refusal::kOutOfRange);
  EXPECT_EQ(lower.staff, 2);
  EXPECT_EQ(lower.column, 3);
  EXPECT_EQ(lower.fret, 24);
  // Covers both refused moves: the fives that had room to rise must have stayed as well.
  EXPECT_TRUE(piece == before);
}

}  // namespace
}  // namespace fretix::testing
