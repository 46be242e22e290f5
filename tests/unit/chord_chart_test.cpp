// Reading the chord chart and naming the chords of a column from it.
#include "music/chord_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "file_error_of.h"
#include "music/chart_search.h"
#include "music/chord_solution.h"
#include "music/fret_value.h"
#include "temp_folder.h"
#include "text/file_error.h"

namespace fretix::testing {
namespace {

// A chart's bytes read as one block.
ChordChart ParseChordChart(std::string_view bytes) {
  ChordChartReader reader;
  reader.add(bytes);
  return reader.finish();
}

ChordChartRecord Record(std::array<int, 6> intervals, std::string name) {
  return {intervals, std::move(name)};
}

TEST(ChordChartTest, ReadsCountAndRecordsByTheFieldRules) {
  const std::string bytes =
      "3\r\n"
      "1,5,8,0,0,0,\"\"\r\n"
      "  1 , 4,8,0,0,0,m\r\n"
      "1,5,8,11,0,0,\" 7, dom \" trailing\r\n"
      "1,1,1,1,1,1,never read\r\n";
  const ChordChart chart = ParseChordChart(bytes);
  const ChordChart expected = {Record({1, 5, 8, 0, 0, 0}, ""), Record({1, 4, 8, 0, 0, 0}, "m"),
                               Record({1, 5, 8, 11, 0, 0}, " 7, dom ")};
  EXPECT_EQ(chart, expected);
  EXPECT_EQ(chart[2].signature(), 211);
  // One field per line, hand-written with bare line ends, numbers rounded.
  EXPECT_EQ(ParseChordChart("1\n1\n5\n8.4\n0\n0\n0\nmaj\n"),
            ChordChart{Record({1, 5, 8, 0, 0, 0}, "maj")});
}

TEST(ChordChartTest, MissingOrShortChartFailsAsAFileError) {
  TempFolder folder;
  EXPECT_EQ(FileErrorOf([&] { ReadChordChart(folder.name("chdcht.dat")); }), "*File Not Found*");
  // An empty name needs its quotes: line ends in front of a field are
  // skipped, so the name of the first record here would be the file's end.
  for (const char* bytes : {"", "  \r\n", "2\r\n1,5,8,0,0,0,\"\"\r\n", "1\r\n1,5,8,0,0,0,\r\n",
                            "1\r\n1,5,8,0,0", "1,1,5,8,0,0,0,\"open"}) {
    SCOPED_TRACE(bytes);
    folder.write("chdcht.dat", bytes);
    EXPECT_EQ(FileErrorOf([&] { ReadChordChart(folder.name("chdcht.dat")); }), "*File Not Found*");
  }
  folder.write("chdcht.dat", "1\r\n1,5,8,0,0,0,\"\"\r\n");
  EXPECT_EQ(ReadChordChart(folder.name("chdcht.dat")).size(), 1u);
}

// With a two-character root the first name of a row fits when its field has
// at most 21 characters: 49 + 2 + 21 + 1 = 73.
TEST(ChartSearchTest, NamesThatNoLongerFitArePassedOverForShorterOnes) {
  const std::string fits(21, 'a');
  const std::string tooLong(22, 'b');
  const ChordChart chart = {Record({1, 5, 8}, tooLong), Record({1, 4, 8}, "m"),
                            Record({1, 5, 8}, fits), Record({1, 5, 8}, "x"), Record({1, 5, 8}, "")};
  EXPECT_EQ(FittingChordNames(chart, 90, "C#"), (std::vector<std::string>{"C#" + fits}));
  // Behind a one-letter root its blank still counts, so the same holds.
  EXPECT_EQ(FittingChordNames(chart, 90, "C "), (std::vector<std::string>{"C" + fits}));
  // Without the 21-character name, the short ones after the long one show.
  const ChordChart shorter = {Record({1, 5, 8}, tooLong), Record({1, 5, 8}, " 6/9 "),
                              Record({1, 5, 8}, "")};
  EXPECT_EQ(FittingChordNames(shorter, 90, "C#"), (std::vector<std::string>{"C#6/9", "C#"}));
  EXPECT_EQ(JoinedChordNames(FittingChordNames(shorter, 90, "C#")), "C#6/9,C#");
  // Names fill the row until the next one would reach column 74.
  const ChordChart many(20, Record({1, 5, 8}, "maj7"));
  EXPECT_EQ(FittingChordNames(many, 90, "C ").size(), 3u);
}

// Frets 3, 2, 0, 1 on the A, D, G and B strings, both E strings empty.
TEST(ChordSolutionTest, WorkedExampleGivesThreeRowsAndTheMatchBehindC) {
  const ChordChart chart = {Record({1, 5, 8, 0, 0, 0}, ""), Record({1, 4, 8, 0, 0, 0}, "m")};
  const ChordSolution s = SolveChordColumn({"", "1", "0", "2", "3", ""}, chart);
  EXPECT_EQ(s.slotNotes, (NoteSlots{NoNote, 4, 8, 11, 4, NoNote}));
  const struct {
    int root;
    const char* entry;
    const char* intervals;
    int signature;
    std::vector<std::string> names;
  } rows[] = {
      {4, "C ", "C(1),E(3),G(5)", 90, {"C"}},
      {8, "E ", "E(1),G(b3),C(b6)", 98, {}},
      {11, "G ", "G(1),C(4),E(6)", 137, {}},
      {NoNote, "G ", "", 0, {}},
      {NoNote, "G ", "", 0, {}},
      {NoNote, "G ", "", 0, {}},
  };
  for (int r = 0; r < 6; ++r) {
    SCOPED_TRACE(r);
    const SolverRow& row = s.rows[std::size_t(r)];
    EXPECT_EQ(row.root, rows[r].root);
    EXPECT_EQ(row.rootEntry, rows[r].entry);
    EXPECT_EQ(row.intervals, rows[r].intervals);
    EXPECT_EQ(row.signature, rows[r].signature);
    EXPECT_EQ(row.names, rows[r].names);
  }
}

// A record of six 0s matches only rows without a root, behind the root entry
// left from the last row that had one.
TEST(ChordSolutionTest, EmptyRecordMatchesRowsWithoutRoot) {
  const ChordChart chart = {Record({0, 0, 0, 0, 0, 0}, "?"), Record({1, 8, 0, 0, 0, 0}, "5")};
  const ChordSolution empty = SolveChordColumn({"", "", "", "", "", ""}, chart);
  for (const SolverRow& row : empty.rows) {
    EXPECT_EQ(row.root, NoNote);
    EXPECT_EQ(row.intervals, "");
    EXPECT_EQ(row.names, std::vector<std::string>{"?"});
  }
  const ChordSolution power = SolveChordColumn({"", "", "", "7", "7", "5"}, chart);
  EXPECT_EQ(power.rows[0].names, std::vector<std::string>{"A5"});
  EXPECT_EQ(power.rows[1].names, std::vector<std::string>{});
  EXPECT_EQ(power.rows[2].names, std::vector<std::string>{"E?"});
}

}  // namespace
}  // namespace fretix::testing
