// The plain-text tablature: heading, staves through the lower staff on
// screen, dashes for empty cells, CR LF line ends.
#include "files/tablature_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fretix::testing {
namespace {

std::string Dashes(int n) {
  return std::string(static_cast<std::size_t>(n), '-');
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The search resumes one character after the last match began, so overlapping matches would count
// too; CR LF cannot overlap itself.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class TablatureTextTest : public ::testing::Test {
 protected:
  TablatureTextTest() {
    put(0, 0, 0, "3");
    put(0, 1, 2, "5");
    put(0, 1, 3, "h");
    put(0, 1, 4, "7");
    // A cell that holds a dash reads like an empty one, so the G line of the expected text still
    // has 68 dashes.
    put(0, 2, 10, "-");
    put(1, 5, 67, "0");
    put(2, 0, 0, "9");  // below the lower staff on screen
  }
  void put(int staff, int stringRow, int column, const char* text) {
    document[static_cast<std::size_t>(CellIndex(staff, stringRow, column))] = text;
  }

  TabDocument document;
};

TEST_F(TablatureTextTest, NewFileOfTheFirstTwoStaves) {
  const std::string staves = Lines({
      "",
      "",
      "E +3" + Dashes(67) + "+",
      "B |--5h7" + Dashes(63) + "|",
      "G |" + Dashes(68) + "|",
      "D |" + Dashes(68) + "|",
      "A |" + Dashes(68) + "|",
      "E +" + Dashes(68) + "+",
      "",
      "",
      "E +" + Dashes(68) + "+",
      "B |" + Dashes(68) + "|",
      "G |" + Dashes(68) + "|",
      "D |" + Dashes(68) + "|",
      "A |" + Dashes(68) + "|",
      "E +" + Dashes(67) + "0+",
      "",
      "",
  });
  EXPECT_EQ(FormatTablature(document, 0, "Song", "Artist"), "Song\r\nArtist\r\n" + staves);
  EXPECT_EQ(FormatTablatureStaves(document, 0), staves);
  // Two heading lines, two blanks, then eight lines a staff (six strings and two blanks): 2 + 2 +
  // 2 * 8 = 20.
  EXPECT_EQ(Count(FormatTablature(document, 0, "Song", "Artist"), "\r\n"), 20);
}

TEST_F(TablatureTextTest, EmptyTitleAndArtistGiveFourEmptyLines) {
  // Four line ends, two from the heading and two blank lines, take 8 characters and "E +3" takes
  // 4, which makes 12.
  EXPECT_EQ(FormatTablature(document, 0, "", "").substr(0, 12), "\r\n\r\n\r\n\r\nE +3");
}

TEST_F(TablatureTextTest, ViewOnTheLastStavesWritesAllTwenty) {
  put(19, 5, 0, "x");
  const std::string text = FormatTablatureStaves(document, 18);
  EXPECT_EQ(Count(text, "\r\nE +"), 2 * kStaves);
  EXPECT_EQ(Count(text, "\r\n"), 2 + kStaves * 8);
  // The 9 on staff 2, left out while the view is at the top, is written once the view reaches past
  // it.
  EXPECT_NE(text.find("\r\nE +9"), std::string::npos);
  // The last string line has 3 + 68 + 1 = 72 characters; its line end and two blank lines add 6,
  // which makes 78.
  EXPECT_EQ(text.substr(text.size() - 78), "E +x" + Dashes(67) + "+\r\n\r\n\r\n");
}

TEST_F(TablatureTextTest, LongerTextsRunOnUnchanged) {
  put(0, 3, 0, "12");
  // The two-character cell is not cut, and the other 67 cells keep their dashes, so this line is
  // one character longer than its neighbours.
  EXPECT_NE(FormatTablatureStaves(document, 0).find("\r\nD |12" + Dashes(67) + "|\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace fretix::testing
