// The column capture in front of the Chord Solver: which digits blink for
// each width, and which string text the Solver then reads from them.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "chord_fixture.h"

namespace fretix::testing {
namespace {

std::string Repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

// F5, then "t" until the tolerance is `width` (it starts at 3 and steps
// 3, 1, 2, 3), then back to the editor.
std::string ToleranceKeys(int width) {
  return "<F5>" + Repeat("t", width % 3) + "<Esc>";
}

struct CaptureCase {
  const char* name;
  int width;
  std::string keys;     // notes on the high E string, ending with the cursor in place
  int screenRow;        // the row the string shows on
  int firstCol;         // what is shown of it from this column...
  const char* colours;  // ...as colour digits, upper case for blinking
  const char* note;     // what the notes row shows for the high E string
};

void PrintTo(const CaptureCase& c, std::ostream* os) {
  *os << c.name;
}

class ColumnCaptureTest : public ChordScreenTest,
                          public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(ColumnCaptureTest, FlashesTheWindowsDigitsAndJoinsThem) {
  const CaptureCase& c = GetParam();
  writeChart({{"1,5,8,0,0,0", ""}});
  backend.keepFrames(true);
  run(ToleranceKeys(c.width) + c.keys + "Sy");
  const std::vector<Screen>& frames = backend.frames();
  const auto asking = std::find_if(frames.begin(), frames.end(), [](const Screen& f) {
    return CellsText(f, 23, 1, 36) == " Is the correct area flashing? (Y/n)";
  });
  ASSERT_NE(asking, frames.end());
  const std::string colours = RowColours(*asking, c.screenRow);
  EXPECT_EQ(colours.substr(c.firstCol - 1, std::string(c.colours).size()), c.colours);
  // Nothing else on the screen blinks.
  int blinking = 0;
  for (int row = 1; row <= 25; ++row) {
    for (const char ch : RowColours(*asking, row)) blinking += ch == 'E';
  }
  EXPECT_EQ(blinking, std::count(c.colours, c.colours + std::string(c.colours).size(), 'E'));
  EXPECT_EQ(CellsText(screen(), 13, 67, 5), c.note);
}

// A string's line shows "-" (colour f) where its cells are empty and its
// notes in yellow (e); the frame edge at column 4 and 73 is white too.
INSTANTIATE_TEST_SUITE_P(
    Widths, ColumnCaptureTest,
    ::testing::Values(
        CaptureCase{"OneColumnAtTheOne", 1, "12<Left><Left>", 1, 4, "fEef", "  F  "},
        CaptureCase{"OneColumnAtTheTwo", 1, "12<Left>", 1, 4, "feEf", "F#/Gb"},
        CaptureCase{"TwoColumnsAtTheOne", 2, "12<Left><Left>", 1, 4, "fEEf", "  E  "},
        CaptureCase{"ThreeColumnsAtTheTwo", 3, "12<Left>", 1, 4, "fEEf", "  E  "},
        // A fret above 24 is no note.
        CaptureCase{"FiftySevenIsNoNote", 3, "57<Left>", 1, 4, "fEEf", "     "},
        // A mark between the digits is part of the text but does not blink.
        CaptureCase{"MarkBetweenDigits", 3, "1h2<Left><Left>", 1, 4, "fEeEf", "  F  "},
        CaptureCase{"MarkBeside", 2, "1h<Left><Left>", 1, 4, "fEef", "  F  "},
        // No neighbour beyond the staff's first and last columns.
        CaptureCase{"LeftEdge", 3, "12<Left><Left>", 1, 4, "fEEf", "  E  "},
        CaptureCase{"BeforeTheRightEdge", 2, Repeat("<Right>", 66) + "12<Left>", 1, 70, "fEEf",
                    "  E  "},
        CaptureCase{"RightEdge", 2, Repeat("<Right>", 66) + "12", 1, 70, "feEf", "F#/Gb"},
        // In the lower staff the lower rows blink, and the texts come from it.
        CaptureCase{"LowerStaff", 2, "<Down><Down><Down><Down><Down><Down>12<Left><Left>", 9, 4,
                    "fEEf", "  E  "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fretix::testing
