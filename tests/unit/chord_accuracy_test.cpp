// The default chord chart against real voicings, and the default chord
// database against the chart: what the user gets out of the box.
#include <gtest/gtest.h>

#include <string>

#include "chord_voicings.h"
#include "music/chord_chart.h"
#include "music/chord_database.h"
#include "music/chord_solution.h"
#include "music/stored_fingering.h"

namespace fretix::testing {
namespace {

const std::string kDataFolder = FRETIX_DATA_DIR;

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "\n  " + name;
  return text;
}

TEST(ChordAccuracyTest, DefaultChartNamesRealVoicingsWithFewWrongNames) {
  const ChordChart chart = ReadChordChart(kDataFolder + "/chdcht.dat");
  const ChordAccuracy accuracy = MeasureChordAccuracy(chart);
  EXPECT_GE(accuracy.voicings, 100);
  EXPECT_GE(accuracy.namedShare(), 0.99) << "not named:" << Listed(accuracy.misses);
  EXPECT_LE(accuracy.wrongPerVoicing(), 0.5) << "wrong names:" << Listed(accuracy.wrongs);
}

// A listed name that is the same notes under another root is no fault; one
// that only shares the signature is.
TEST(ChordAccuracyTest, MeasureTellsOtherNamesOfTheSameNotesFromWrongOnes) {
  const ChordChart chart = {
      {{1, 5, 8, 10, 0, 0}, "6"}, {{1, 4, 8, 11, 0, 0}, "m7"}, {{1, 5, 11, 0, 0, 0}, "7"}};
  const ChordSolution am7 = SolveChordColumn(ColumnOfVoicing("x02010"), chart);
  const ChordSolution c7 = SolveChordColumn(ColumnOfVoicing("x35353"), chart);
  int exact = 0;
  int wrong = 0;
  for (const ChordSolution* s : {&am7, &c7}) {
    for (const SolverRow& row : s->rows) {
      for (const std::string& name : row.names) {
        const std::string quality = name.substr(NoteName(row.root).size());
        (NamesThePlayedNotes(chart, row, quality, s->distinctNotes) ? exact : wrong) += 1;
      }
    }
  }
  EXPECT_EQ(exact, 2);  // Am7 and C6
  EXPECT_EQ(wrong, 1);  // E7 on the third of C7
}

// Each chord of the database, written into a column and solved with
// tolerance 1 (each string's text is its cell), is named as the list names
// it. The list writes maj7 as M7 where a sharp or flat leaves no room.
TEST(ChordAccuracyTest, EveryDefaultDatabaseChordIsNamedByTheDefaultChart) {
  const ChordChart chart = ReadChordChart(kDataFolder + "/chdcht.dat");
  ChordDatabaseReader database(kDataFolder);
  EXPECT_GE(database.count(), 80);
  EXPECT_LE(database.count(), 100);
  for (int k = 0; k < database.count(); ++k) {
    const ChordRecord chord = database.next();
    SCOPED_TRACE(chord.name + " \"" + chord.fingering + "\"");
    EXPECT_LE(chord.name.size(), 5u);
    EXPECT_EQ(chord.fingering.size(), 11u);
    const std::optional<ChordName> expected = SplitChordName(chord.name);
    ASSERT_TRUE(expected.has_value());
    const std::string quality = expected->quality == "M7" ? "maj7" : expected->quality;
    const ChordSolution solution = SolveChordColumn(FingeringCells(chord.fingering), chart);
    bool named = false;
    for (const SolverRow& row : solution.rows) {
      if (row.root != expected->root) continue;
      const std::string wanted = std::string(NoteName(row.root)) + quality;
      named = std::find(row.names.begin(), row.names.end(), wanted) != row.names.end();
    }
    EXPECT_TRUE(named);
  }
}

}  // namespace
}  // namespace fretix::testing
