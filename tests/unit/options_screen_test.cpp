// The options screen (F5): its look, the keys that change the Chord Solver
// tolerance and Chord Mode, the keys it lets through to the editor, and
// leaving it.
#include "help/options_screen.h"

#include <string>
#include <vector>

#include "full_screen_fixture.h"

namespace fretix::testing {
namespace {

std::string ToleranceText(int tolerance) {
  return " " + std::to_string(tolerance) + " ";
}
std::string ChordModeText(int autoAdvance) {
  return autoAdvance == 0 ? "Enabled " : "Disabled";
}

// Rows 1 to 14 as glyphs, the two values written into rows 3 and 7.
std::vector<std::string> ExpectedFrameText(int tolerance, int autoAdvance) {
  std::vector<std::string> texts{
      std::string(28, ' ') + "*Set Options*" + std::string(25, ' '),
      "  Chord Solver (T)olerance:",
      "        - Number of columns for Chord Solver to use in its",
      "          calculations (1,2,3)",
      "",
      "  (C)hord Mode:",
      "        - Enables 'Chord Mode' which forces cursor to remain",
      "          where it is after input",
      "",
      "",
      "",
      "",
  };
  // The text starts in column 6.
  Overlay(texts[1], 34 - 6, ToleranceText(tolerance));
  Overlay(texts[5], 22 - 6, ChordModeText(autoAdvance));
  std::vector<std::string> rows{
      "   ╔══Fretix Help══════════════════════════════════════════════Page 1══╗  "};
  for (std::string& text : texts) {
    // A text too long for the frame makes the row too long, and so fails.
    if (text.size() < 66) text.append(66 - text.size(), ' ');
    rows.push_back("   ║ " + text + "║  ");
  }
  std::string bottom = "   ╚";
  for (int i = 0; i < 67; ++i) bottom += "═";
  rows.push_back(bottom + "╝  ");
  return rows;
}

class OptionsScreenTest : public FullScreenTest {
 protected:
  void expectValuesShown(int tolerance, int autoAdvance) {
    EXPECT_EQ(CellsText(screen(), 3, 34, 3), ToleranceText(tolerance));
    EXPECT_EQ(CellsText(screen(), 7, 22, 8), ChordModeText(autoAdvance));
    EXPECT_EQ(CellColours(screen(), 3, 34, 3), "eee");
    EXPECT_EQ(CellColours(screen(), 7, 22, 8), "eeeeeeee");
  }
};

// A case of the tables below: the keys typed from start-up and the values
// the options hold afterwards.
struct OptionsCase {
  const char* keys;
  int tolerance;
  int autoAdvance;
  const char* name = nullptr;  // the keys' letters and digits unless given
};

std::string OptionsCaseName(const ::testing::TestParamInfo<OptionsCase>& info) {
  return info.param.name != nullptr ? info.param.name : CaseName(info.param.keys);
}

class OptionsCaseTest : public OptionsScreenTest,
                        public ::testing::WithParamInterface<OptionsCase> {};

class OptionsLookTest : public OptionsCaseTest {};

TEST_P(OptionsLookTest, DrawsTheFrameWithTheValuesAndTheHint) {
  const OptionsCase& c = GetParam();
  run(c.keys);
  const Screen& s = screen();
  const std::vector<std::string> text = ExpectedFrameText(c.tolerance, c.autoAdvance);
  std::vector<std::string> colours = ExpectedFrameColours();
  Overlay(colours[2], 34 - 1, "eee");
  Overlay(colours[6], 22 - 1, "eeeeeeee");
  for (int row = 1; row <= 14; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(CellsText(s, row, 1, kFrameWidth), text[row - 1]);
    EXPECT_EQ(CellColours(s, row, 1, kFrameWidth), colours[row - 1]);
    // The Chord Mode mark right of the frame stays.
    const bool mark = row == 1 && c.autoAdvance == 0;
    EXPECT_EQ(CellsText(s, row, 75, 6), mark ? "    C " : "      ");
  }
  const std::vector<std::string> start = StartScreenRows();
  for (int row = 15; row <= 22; ++row) EXPECT_EQ(RowText(s, row), start[row - 1]);
  EXPECT_EQ(RowText(s, 23),
            " Press [t] or [c] to change option" + std::string(31, ' ') + "[Esc]-Exit");
  EXPECT_EQ(RowText(s, 24), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsLookTest,
                         ::testing::Values(OptionsCase{"<F5>", 3, -1}, OptionsCase{"c<F5>", 3, 0},
                                           OptionsCase{"5<PgDn><F5>t", 1, -1}),
                         OptionsCaseName);

class OptionsKeysTest : public OptionsCaseTest {};

TEST_P(OptionsKeysTest, ChangeOnlyTheirOption) {
  const OptionsCase& c = GetParam();
  EXPECT_FALSE(run(c.keys));
  EXPECT_EQ(state().SolverTolerance, c.tolerance);
  EXPECT_EQ(state().AutoAdvance, c.autoAdvance);
  // Still on the options screen, showing what the values now are.
  EXPECT_TRUE(ShowsOptions(screen()));
  expectValuesShown(c.tolerance, c.autoAdvance);
  EXPECT_EQ(cell(0, 0, 0), "");
}

INSTANTIATE_TEST_SUITE_P(
    OptionsKeys, OptionsKeysTest,
    ::testing::Values(OptionsCase{"<F5>t", 1, -1, "ToleranceWrapsToOne"},
                      OptionsCase{"<F5>tt", 2, -1, "ToleranceSteps"},
                      OptionsCase{"<F5>ttt", 3, -1, "ToleranceBackToThree"},
                      OptionsCase{"<F5>T", 1, -1, "ToleranceUppercase"},
                      OptionsCase{"<F5>tT", 2, -1, "ToleranceMixedCase"},
                      OptionsCase{"<F5>c", 3, 0, "ChordModeOn"},
                      OptionsCase{"<F5>cc", 3, -1, "ChordModeOff"},
                      OptionsCase{"<F5>C", 3, 0, "ChordModeUppercase"},
                      OptionsCase{"<F5>cC", 3, -1, "ChordModeMixedCase"},
                      OptionsCase{"c<F5>c", 3, -1, "ChordModeOffFromEditor"},
                      OptionsCase{"<F5>tcT", 2, 0, "BothOptions"},
                      // Editor commands, notes and the function keys do nothing here.
                      OptionsCase{"<F5>5q e<Enter>a|x<F1><F2><F5>", 3, -1, "OtherKeysIgnored"},
                      OptionsCase{"<F5>t7<F1>C<F5>", 1, 0, "OtherKeysBetween"}),
    OptionsCaseName);

class OptionsEscTest : public OptionsCaseTest {};

// Each case's keys end with "t", which the editor takes as a note.
TEST_P(OptionsEscTest, EscLeavesToTheEditorScreen) {
  const OptionsCase& c = GetParam();
  run(c.keys);
  EXPECT_EQ(state().SolverTolerance, c.tolerance);
  EXPECT_EQ(state().AutoAdvance, c.autoAdvance);
  EXPECT_EQ(cell(0, 0, 0), "t");
  std::vector<std::string> rows = StartScreenRows();
  rows[0][4] = 't';
  if (c.autoAdvance == 0) Overlay(rows[0], 79 - 1, "C");
  EXPECT_EQ(ScreenText(screen()), Joined(rows));
  EXPECT_EQ(screen().cell(1, 5).attr, 14);
  if (c.autoAdvance == 0) {
    EXPECT_EQ(screen().cell(1, 79).attr, 6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsEscTest,
    ::testing::Values(OptionsCase{"<F5><Esc>t", 3, -1}, OptionsCase{"<F5>c<Esc>t", 3, 0},
                      OptionsCase{"c<F5>c<Esc>t", 3, -1}, OptionsCase{"<F5>tt<Esc>t", 2, -1},
                      // Function keys pressed here must not come back once the screen is left.
                      OptionsCase{"<F5><F5><F1><F2><Esc>t", 3, -1}),
    OptionsCaseName);

TEST_F(OptionsScreenTest, CursorKeysMoveTheEditorCursor) {
  run("<F5><Down><Right><Right>t");
  EXPECT_EQ(cursor().row, 2);
  EXPECT_EQ(cursor().col, 7);
  EXPECT_EQ(state().SolverTolerance, 1);
  EXPECT_TRUE(ShowsOptions(screen()));
  expectValuesShown(1, -1);
}

// A paging key turns the staves behind the screen, which goes on showing
// and taking its keys; none of them reaches the staves.
TEST_F(OptionsScreenTest, PagingKeyTurnsTheStavesBehindTheWaitingScreen) {
  run("<F5><PgDn>tc");
  EXPECT_EQ(state().ViewTop, 1);
  EXPECT_EQ(state().SolverTolerance, 1);
  EXPECT_TRUE(ChordModeOn(state()));
  EXPECT_TRUE(ShowsOptions(screen()));
  expectValuesShown(1, 0);
  EXPECT_EQ(RowText(screen(), 23),
            " Press [t] or [c] to change option" + std::string(31, ' ') + "[Esc]-Exit");
  EXPECT_EQ(cell(1, 0, 0), "");

  run("<F5><PgDn>t<Esc>t");
  EXPECT_EQ(state().SolverTolerance, 1);
  EXPECT_EQ(cell(1, 0, 0), "t");
  EXPECT_FALSE(ShowsOptions(screen()));
}

// Only an Esc pressed while the screen is up leaves it.
TEST_F(OptionsScreenTest, AnEscFromTheEditorDoesNotCloseIt) {
  run("<Esc><F5>t");
  EXPECT_TRUE(ShowsOptions(screen()));
  expectValuesShown(1, -1);
  run("{<Esc><F5>}t<Esc>t");
  EXPECT_EQ(state().SolverTolerance, 1);
  EXPECT_EQ(cell(0, 0, 0), "t");
}

TEST_F(OptionsScreenTest, DelErasesTheNoteUnderTheCursor) {
  run("5<Left><F5><Del>t");
  EXPECT_EQ(cell(0, 0, 0), "");
  EXPECT_EQ(state().SolverTolerance, 1);
  expectValuesShown(1, -1);
}

}  // namespace
}  // namespace fretix::testing
