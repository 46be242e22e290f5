// Delete, Home and End while a page or the options screen covers the
// staves: they act on the notes behind it, exactly as when the staves show,
// and leave the covering screen as it is.
#include <string>

#include "full_screen_fixture.h"

namespace fretix::testing {
namespace {

std::string Lefts(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "<Left>";
  return keys;
}

// Chord Mode, then the notes 1 to 6 down column 11 of the lower staff; the
// cursor ends on string row 3 (screen row 12), where the legend's "[|]"
// shows its bar.
const std::string kColumnOfNotes =
    "c<Down><Down><Down><Down><Down><Down><Right><Right><Right><Right><Right><Right>"
    "1<Down>2<Down>3<Down>4<Down>5<Down>6<Up><Up>";

class CoveredStavesTest : public FullScreenTest {};

TEST_F(CoveredStavesTest, DeleteBehindTheLegendErasesOnlyTheNoteUnderTheCursor) {
  run(kColumnOfNotes + "<F2>");
  ASSERT_EQ(cursor().row, 12);
  ASSERT_EQ(cursor().col, 11);
  ASSERT_EQ(CellsText(screen(), 12, 11, 1), "|");
  run(kColumnOfNotes + "<F2><Del><Esc>");
  for (int stringRow = 0; stringRow < kStrings; ++stringRow) {
    SCOPED_TRACE(stringRow);
    const std::string expected = stringRow == 3 ? "" : std::to_string(stringRow + 1);
    EXPECT_EQ(cell(1, stringRow, 6), expected);
    EXPECT_EQ(CellsText(screen(), 9 + stringRow, 11, 1), expected.empty() ? "-" : expected);
  }
}

TEST_F(CoveredStavesTest, DeleteBehindAPageErasesAWholeMeasureBar) {
  run("<Down><Down>|<Up><F1><Del>");
  EXPECT_TRUE(ShowsAPage(screen()));
  for (int stringRow = 0; stringRow < kStrings; ++stringRow) EXPECT_EQ(cell(0, stringRow, 0), "");
}

TEST_F(CoveredStavesTest, DeleteOnTheOptionsScreenLeavesItsFrameAlone) {
  run("5<Left><F5><Del>");
  EXPECT_EQ(cell(0, 0, 0), "");
  EXPECT_TRUE(ShowsOptions(screen()));
  EXPECT_EQ(CellsText(screen(), 1, 1, kFrameWidth),
            "   ╔══Fretix Help" + Repeated("═", 46) + "Page 1══╗  ");
}

struct JumpCase {
  const char* name;
  std::string keys;  // a note at column 40 of row 2, then a page over it
  int col;           // where the cursor must end
};

class CoveredJumpTest : public FullScreenTest, public ::testing::WithParamInterface<JumpCase> {};

// On the page's rows blanks and frame characters stand where the bare line
// would be; they count for nothing.
TEST_P(CoveredJumpTest, HomeAndEndGoByTheNotes) {
  const JumpCase& c = GetParam();
  run(c.keys);
  EXPECT_EQ(cursor().row, 2);
  EXPECT_EQ(cursor().col, c.col);
  EXPECT_TRUE(ShowsHelpFrame(screen()));
}

const std::string kNoteAt40 = "<Down><End>" + Lefts(32) + "7";

INSTANTIATE_TEST_SUITE_P(
    Jumps, CoveredJumpTest,
    ::testing::Values(JumpCase{"HomeOnAPage", kNoteAt40 + "<F1><Home>", 40},
                      JumpCase{"EndOnAPage", kNoteAt40 + "<Home><Home><F1><End>", 40},
                      JumpCase{"HomeOnTheOptions", kNoteAt40 + "<F5><Home>", 40},
                      JumpCase{"EndOnTheOptions", kNoteAt40 + "<Home><Home><F5><End>", 40},
                      JumpCase{"HomeToTheStart", kNoteAt40 + "<Left><F2><Home>", 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fretix::testing
