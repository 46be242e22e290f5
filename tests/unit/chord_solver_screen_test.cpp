// The Chord Solver ("S"): the screen it draws for a column, the answers
// that end or skip it, and the chart files it cannot use.
#include <ostream>
#include <string>
#include <vector>

#include "chord_fixture.h"

namespace fretix::testing {
namespace {

const std::vector<ChartEntry> kChart = {
    {"1,5,8,0,0,0", ""},   // major
    {"1,4,8,0,0,0", "m"},  // matches none of the rows below
    {"0,6,1,10,0,0", "6sus4"},
};

// Rows 1 to 14 of the Solver screen as glyphs, before the table is filled.
std::vector<std::string> EmptySolverScreen() {
  const std::string blankRow = "   ║" + std::string(67, ' ') + "║  ";
  std::vector<std::string> rows{"   ╔══Chord Solver" + Repeated("═", 53) + "╗  "};
  for (int i = 0; i < 10; ++i) rows.push_back(blankRow);
  rows.push_back("   ║" + std::string(31, ' ') + "╔══E══╦══A══╦══D══╦══G══╦══B══╦══E══╣  ");
  rows.push_back("   ║" + std::string(25, ' ') + "Notes:║     ║     ║     ║     ║     ║     ║  ");
  rows.push_back("   ╚" + Repeated("═", 31) + Repeated("╩═════", 6) + "╝  ");
  return rows;
}

// A row of the table: root at column 8, intervals from 13, names from 49.
std::string TableRow(const std::string& root, const std::string& intervals,
                     const std::string& names) {
  std::string left = std::string(3, ' ') + root;
  left.resize(7, ' ');
  std::string middle = intervals;
  middle.resize(34, ' ');
  std::string right = " " + names;
  right.resize(23, ' ');
  return "   ║" + left + "│" + middle + "│" + right + " ║  ";
}

std::vector<std::string> SolverScreen(const std::vector<std::string>& tableRows,
                                      const std::vector<std::string>& notes) {
  std::vector<std::string> rows = EmptySolverScreen();
  rows[1] = "   ║ Root  │" + (" Notes" + std::string(28, ' ')) + "│" +
            (" Possible Chords" + std::string(7, ' ')) + " ║  ";
  rows[2] = "   ║" + Repeated("─", 7) + "┼" + Repeated("─", 34) + "┼" + Repeated("─", 23) + " ║  ";
  for (int i = 0; i < 6; ++i) {
    rows[3 + i] = i < static_cast<int>(tableRows.size()) ? tableRows[i] : TableRow("", "", "");
  }
  std::string noteRow = "   ║" + std::string(25, ' ') + "Notes:";
  for (const std::string& n : notes) {
    std::string box = n;
    box.resize(5, ' ');
    noteRow += "║" + box;
  }
  rows[12] = noteRow + "║  ";
  return rows;
}

std::string Rows(const Screen& s, int first, int last) {
  std::string out;
  for (int row = first; row <= last; ++row) out += CellsText(s, row, 1, kFrameWidth) + "\n";
  return out;
}

std::string Joined74(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& r : rows) out += r + "\n";
  return out;
}

class ChordSolverTest : public ChordScreenTest {};

TEST_F(ChordSolverTest, NamesTheChordsOfTheWorkedExample) {
  writeChart(kChart);
  // A, D, G and B strings: 3, 2, 0, 1 (C, E, G, C); both E strings empty.
  run(ColumnKeys(".3201.") + "Sy");
  const Screen& s = screen();
  const std::vector<std::string> expected =
      SolverScreen({TableRow("C", "C(1),E(3),G(5)", "C"), TableRow("E", "E(1),G(b3),C(b6)", ""),
                    TableRow("G", "G(1),C(4),E(6)", "G6sus4")},
                   {"", "  C", "  E", "  G", "  C", ""});
  EXPECT_EQ(Rows(s, 1, 14), Joined74(expected));
  // Frame magenta, notes yellow, table white.
  EXPECT_EQ(CellColours(s, 1, 1, 74), std::string(74, '5'));
  EXPECT_EQ(CellColours(s, 13, 36, 36), "555555" + Repeated("5eee55", 4) + "555555");
  EXPECT_EQ(CellColours(s, 4, 5, 66), std::string(66, 'f'));
  // Right of the frame and below it the editor screen is as it was; the
  // question has gone from row 23.
  const std::vector<std::string> start = StartScreenRows();
  for (int row = 15; row <= 22; ++row) EXPECT_EQ(RowText(s, row), start[row - 1]) << row;
  EXPECT_EQ(RowText(s, 23), "");
  EXPECT_EQ(columnCells(0, 0), ".3201.");
}

TEST_F(ChordSolverTest, TheKeyThatEndsItDoesNothingElse) {
  writeChart(kChart);
  run(ColumnKeys(".3201.") + "Sy" + "S7");
  EXPECT_EQ(CellsText(screen(), 1, 1, 4), " E +");
  // The digit after the ending "S" reached the editor, at the cursor on the
  // low E string where the chord was typed.
  EXPECT_EQ(columnCells(0, 0), "73201.");
  EXPECT_EQ(cell(0, 5, 1), "");
}

TEST_F(ChordSolverTest, AColumnWithNothingStillSearchesEveryRow) {
  // A record of no intervals has signature 0: only rows without a root
  // match it, and with no note at all there is no root name to write.
  writeChart({{"1,5,8,0,0,0", ""}, {"0,0,0,0,0,0", "N.C."}});
  run("Sy");
  const std::vector<std::string> none(6, TableRow("", "", "N.C."));
  EXPECT_EQ(Rows(screen(), 1, 14), Joined74(SolverScreen(none, {"", "", "", "", "", ""})));
}

TEST_F(ChordSolverTest, RowsWithoutARootTakeTheLastRootName) {
  writeChart({{"0,0,0,0,0,0", "?"}});
  // Two strings on one note (G) and a third note (C): rows C and G, then
  // four rows without a root whose match goes behind G.
  run(ColumnKeys("3..0.8") + "Sy");
  const Screen& s = screen();
  EXPECT_EQ(CellsText(s, 4, 8, 2), "C ");
  EXPECT_EQ(CellsText(s, 5, 8, 2), "G ");
  for (int row = 6; row <= 9; ++row) {
    EXPECT_EQ(CellsText(s, row, 5, 44), "       │                                  │ ") << row;
    EXPECT_EQ(CellsText(s, row, 49, 3), "G? ") << row;
  }
}

struct AnswerCase {
  const char* keys;  // after "S"
  bool solverShown;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.keys;
}

class CaptureAnswerTest : public ChordSolverTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

// Only "n" and Esc say no; a no redraws the editor at once.
TEST_P(CaptureAnswerTest, OnlyNAndEscSkipTheSolverScreen) {
  writeChart(kChart);
  backend.keepFrames(true);
  run(ColumnKeys(".3201.") + "S" + GetParam().keys + "<Up>5");
  EXPECT_EQ(everShown(1, 1, "   ╔══Chord Solver"), GetParam().solverShown);
  EXPECT_EQ(RowText(screen(), 23), "");
  if (GetParam().solverShown) {
    // Up only ended the Solver screen; the 5 went to the low E string,
    // where the cursor still was.
    EXPECT_EQ(columnCells(0, 0), "53201.");
  } else {
    // The editor took the keys after the answer: the cursor went up from
    // the low E string to the A string and a 5 replaced the 3 there.
    EXPECT_EQ(CellsText(screen(), 5, 5, 1), "5");
    EXPECT_EQ(columnCells(0, 0), ".5201.");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, CaptureAnswerTest,
                         ::testing::Values(AnswerCase{"n", false}, AnswerCase{"<Esc>", false},
                                           AnswerCase{"N", true}, AnswerCase{"Y", true},
                                           AnswerCase{"<Enter>", true}, AnswerCase{"q", true}),
                         [](const auto& info) { return CaseName(info.param.keys); });

// An Esc pressed in the editor before "S" does not answer the question.
TEST_F(ChordSolverTest, AnEarlierEscDoesNotCancel) {
  writeChart(kChart);
  run(ColumnKeys(".3201.") + "<Esc>S");
  EXPECT_EQ(RowText(screen(), 23), " Is the correct area flashing? (Y/n)");
}

struct BadChartCase {
  const char* name;
  const char* chart;  // nullptr: no chart at all
};

void PrintTo(const BadChartCase& c, std::ostream* os) {
  *os << c.name;
}

class BadChartTest : public ChordSolverTest, public ::testing::WithParamInterface<BadChartCase> {};

TEST_P(BadChartTest, ReportsTheFileAndLosesNothing) {
  if (GetParam().chart) folder.write("chdcht.dat", GetParam().chart);
  backend.keepFrames(true);
  run(ColumnKeys(".3201.") + "Sy<wait 500>x9<Up>8");
  EXPECT_TRUE(everShown(23, 37, "*File Not Found*"));
  // After the key that ended the message the editor takes keys again.
  EXPECT_EQ(RowText(screen(), 23), "");
  EXPECT_EQ(CellsText(screen(), 1, 1, 4), " E +");
  EXPECT_EQ(CellsText(screen(), 5, 5, 1), "3");
  EXPECT_EQ(columnCells(0, 0), "93201.");
  EXPECT_EQ(cell(0, 4, 1), "8");
  EXPECT_EQ(program.screensOver, 0);
}

INSTANTIATE_TEST_SUITE_P(Charts, BadChartTest,
                         ::testing::Values(BadChartCase{"Missing", nullptr},
                                           BadChartCase{"NoCount", ""},
                                           BadChartCase{"FewerRecordsThanCounted",
                                                        "3\r\n1,5,8,0,0,0,\r\n1,4,8,0,0,0,m\r\n"},
                                           BadChartCase{"RecordCutShort", "1\r\n1,5,8"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fretix::testing
