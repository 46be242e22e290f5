// What the tests of the chord screens share: a program that runs in a
// fresh folder of its own holding the chart and database the test writes,
// and key scripts that put a chord into a column.
#pragma once

#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "full_screen_fixture.h"
#include "temp_folder.h"

namespace fretix::testing {

// A chart record: six interval numbers and the name written behind the root
// (in quotes, as an empty name must be).
struct ChartEntry {
  std::string intervals;  // "1,5,8,0,0,0"
  std::string name;
};

inline std::string ChartText(const std::vector<ChartEntry>& entries) {
  std::string text = std::to_string(entries.size()) + "\r\n";
  for (const ChartEntry& e : entries) text += e.intervals + ",\"" + e.name + "\"\r\n";
  return text;
}

struct DatabaseEntry {
  std::string name;
  std::string fingering;
};

// The database as the program writes it.
inline std::string DatabaseText(const std::vector<DatabaseEntry>& entries) {
  std::string text = std::to_string(entries.size()) + ",";
  for (const DatabaseEntry& e : entries) {
    text += "\"" + e.name + "\",\"" + e.fingering + "\"\r\n";
  }
  return text;
}

// Keys that type a chord down the cursor column in Chord Mode, from the high
// E string (where the cursor starts) to the low E string, where it stays.
// `lowFirst` lists the strings from low E to high E as a guitarist writes
// them ("x32010"); "." leaves a string's cell empty.
inline std::string ColumnKeys(std::string_view lowFirst) {
  std::string keys = "c";
  for (int s = 0; s < 6; ++s) {
    const char ch = lowFirst[5 - s];
    if (ch != '.') keys += ch;
    if (s < 5) keys += "<Down>";
  }
  return keys + "c";
}

class ChordScreenTest : public FullScreenTest {
 protected:
  void SetUp() override {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    home_ = here;
    ASSERT_EQ(chdir(folder.name("").c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(home_.c_str()), 0); }

  void writeChart(const std::vector<ChartEntry>& entries) {
    folder.write("chdcht.dat", ChartText(entries));
  }
  void writeDatabase(const std::vector<DatabaseEntry>& entries) {
    folder.write("chrdbs.dat", DatabaseText(entries));
  }

  // The cells of one column of a staff, low E first, "." for an empty cell.
  std::string columnCells(int staff, int column) {
    std::string out;
    for (int s = 5; s >= 0; --s) {
      const TabCell& text = cell(staff, s, column);
      out += text.empty() ? "." : text;
    }
    return out;
  }

  // Whether some frame presented on the way showed `text` at a place.
  bool everShown(int row, int col, const std::string& text) const {
    for (const Screen& f : backend.frames()) {
      if (CellsText(f, row, col, GlyphCount(text)) == text) return true;
    }
    return false;
  }

  static int GlyphCount(const std::string& utf8) {
    int cells = 0;
    for (const char c : utf8) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return cells;
  }

  TempFolder folder;

 private:
  std::string home_;
};

}  // namespace fretix::testing
