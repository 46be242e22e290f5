// Space and Delete: one cell, or a whole measure bar.
#include "editor_fixture.h"

namespace fretix::testing {
namespace {

class ErasingTest : public EditorTest {};

TEST_F(ErasingTest, SpaceErasesAndAdvancesEvenInChordMode) {
  run("12<Home>c ");
  EXPECT_EQ(cell(0, 0, 0), "");
  EXPECT_EQ(cell(0, 0, 1), "2");
  EXPECT_EQ(cursor().col, 6);
  EXPECT_EQ(screen().charAt(1, 5), '-');
  EXPECT_EQ(screen().cell(1, 5).attr, 15);
}

TEST_F(ErasingTest, SpaceAtTheLastColumnStays) {
  run("<End>7<End> ");
  EXPECT_EQ(cell(0, 0, 67), "");
  EXPECT_EQ(cursor().col, 72);
}

TEST_F(ErasingTest, DeleteNeverMoves) {
  run("12<Left><Del>");
  EXPECT_EQ(cell(0, 0, 1), "");
  EXPECT_EQ(cell(0, 0, 0), "1");
  EXPECT_EQ(cursor().col, 6);
}

struct BarCase {
  const char* name;
  const char* placeBar;  // keys that put a bar under the cursor
  const char* erase;
  int colAfter;
};

class MeasureBarErasingTest : public EditorTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MeasureBarErasingTest, ErasesTheWholeColumnOfTheStaff) {
  const BarCase& c = GetParam();
  // The cursor goes to string row 2 (screen row 3) of the upper staff;
  // a note above the bar column on the lower staff must survive.
  run(std::string("<Down><Down><Down><Down><Down><Down><Right><Right>9<Up><Up><Up><Up><Left>") +
      c.placeBar + c.erase);
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(cell(0, s, 2), "") << "string row " << s;
    EXPECT_EQ(screen().charAt(1 + s, 7), '-');
    EXPECT_EQ(screen().cell(1 + s, 7).attr, 15);
  }
  EXPECT_EQ(cell(1, 0, 2), "9");
  EXPECT_EQ(cursor().col, c.colAfter);
}

INSTANTIATE_TEST_SUITE_P(Bars, MeasureBarErasingTest,
                         ::testing::Values(BarCase{"SpaceOnBar", "|", " ", 8},
                                           BarCase{"DeleteOnBar", "|", "<Del>", 7},
                                           BarCase{"SpaceOnFreestyleBar", "c|a|<Enter>", " ", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fretix::testing
