// The Chord Maker ("C"): its list, the pointer's moves, choosing a chord
// into the cursor column, removing chords, adding the cursor column as a
// new chord, and the database files it cannot use.
#include <filesystem>
#include <string>
#include <vector>

#include "chord_fixture.h"

namespace fretix::testing {
namespace {

constexpr char kQuestion[] = " Is the correct area flashing? (Y/n)";

// Chord k of a test database: its name, and a fingering whose low E and A
// strings tell k apart ("b" and "7" for chord 17).
std::string NameOf(int k) {
  return "c" + std::to_string(k);
}
std::string FingeringOf(int k) {
  return std::string{static_cast<char>('a' + k / 10), ' ', static_cast<char>('0' + k % 10)} +
         std::string(8, ' ');
}
// The cursor column once chord k is written into it, low E first.
std::string CellsOf(int k) {
  return std::string{static_cast<char>('a' + k / 10), static_cast<char>('0' + k % 10)} + "....";
}

std::vector<DatabaseEntry> Chords(int n) {
  std::vector<DatabaseEntry> entries;
  for (int k = 1; k <= n; ++k) entries.push_back({NameOf(k), FingeringOf(k)});
  return entries;
}

std::string Times(const std::string& keys, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += keys;
  return out;
}

constexpr int kAdd = 110;

// Where slot k's pointer stands.
ScreenPlace PointerPlace(int slot) {
  return {(slot - 1) % 10 + 4, 6 * ((slot - 1) / 10) + 6};
}

class ChordMakerTest : public ChordScreenTest {
 protected:
  bool showsChordMaker(const Screen& s) const {
    return CellsText(s, 1, 1, 17) == "   ╔══Chord Maker";
  }
  // Whether any frame showed the question of a removal.
  bool everAsked() const { return everShown(23, 1, "Are You Sure? (y/n)"); }
  // The frames that showed the pointer, each as the slot it stood at.
  std::vector<int> pointerSlots() const {
    std::vector<int> slots;
    for (const Screen& f : backend.frames()) {
      if (!showsChordMaker(f)) continue;
      for (int slot = 1; slot <= kAdd; ++slot) {
        const ScreenPlace at = PointerPlace(slot);
        if (CellsText(f, at.row, at.col, 1) == "►") {
          EXPECT_EQ(f.cell(at.row, at.col).attr, 2);
          slots.push_back(slot);
        }
      }
    }
    return slots;
  }
};

struct MoveCase {
  int chords;
  std::string keys;  // after "C", before Enter
  int slot;          // where Enter finds the pointer
};

class ChordMakerMoveTest : public ChordMakerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ChordMakerMoveTest, EnterActsOnTheSlotTheKeysReach) {
  const MoveCase& c = GetParam();
  writeDatabase(Chords(c.chords));
  const std::string before = folder.read("chrdbs.dat");
  backend.keepFrames(true);
  run("C" + c.keys + "<Enter>");
  ASSERT_FALSE(pointerSlots().empty());
  EXPECT_EQ(pointerSlots().back(), c.slot);
  if (c.slot != kAdd) {
    EXPECT_EQ(columnCells(0, 0), CellsOf(c.slot));
    EXPECT_FALSE(showsChordMaker(screen()));
  } else if (c.chords < 109) {
    // The add entry goes on to the capture of the cursor column.
    EXPECT_EQ(RowText(screen(), 23), kQuestion);
    EXPECT_EQ(columnCells(0, 0), "......");
  } else {
    EXPECT_TRUE(showsChordMaker(screen()));
    EXPECT_EQ(RowText(screen(), 23), " The chord list is full: remove a chord with [D] first");
    EXPECT_EQ(columnCells(0, 0), "......");
  }
  EXPECT_EQ(folder.read("chrdbs.dat"), before);
}

INSTANTIATE_TEST_SUITE_P(Moves, ChordMakerMoveTest,
                         ::testing::ValuesIn(std::vector<MoveCase>{
                             {1, "", 1},
                             {1, "<Down>", kAdd},
                             {1, "<Down><Down>", 1},
                             {1, "<Up>", kAdd},
                             {1, "<Up><Up>", 1},
                             {1, "<Right>", kAdd},
                             {1, "<Left>", kAdd},
                             {1, "<Left><Left>", 1},
                             {5, "<Down>", 2},
                             {5, "<Down><Down><Down><Down>", 5},
                             {5, "<Down><Down><Down><Down><Down>", kAdd},
                             {5, "<Down><Down><Down><Down><Down><Down>", 1},
                             {5, "<Down><Up>", 1},
                             {5, "<Up>", kAdd},
                             {5, "<Up><Up>", 5},
                             {5, "<Right>", kAdd},
                             {5, "<Right><Right>", 1},
                             {5, "<Left>", kAdd},
                             {5, "<Left><Left>", 5},
                             {100, "<Right>", 11},
                             {100, Times("<Right>", 9) + Times("<Down>", 9), 100},
                             {100, Times("<Right>", 9) + Times("<Down>", 10), kAdd},
                             {100, Times("<Right>", 9) + "<Down><Right>", kAdd},
                             {100, Times("<Right>", 9) + "<Down><Left>", 82},
                             {100, "<Up><Up>", 100},
                             {100, "<Up><Left>", 1},
                             {100, "<Down><Left>", kAdd},
                             {109, Times("<Right>", 10) + Times("<Down>", 8), 109},
                             {109, Times("<Right>", 10) + Times("<Down>", 9), kAdd},
                             {109, Times("<Right>", 9) + Times("<Down>", 9) + "<Right>", kAdd},
                             {109, Times("<Right>", 10) + "<Right>", 1},
                             {109, "<Up>", kAdd},
                             {109, "<Up><Up>", 1},
                             {109, "<Up><Left>", 1},
                             {109, "<Up><Down>", 1},
                         }),
                         [](const auto& info) {
                           return "Chords" + std::to_string(info.param.chords) + "_" +
                                  CaseName(info.param.keys) + "_" + std::to_string(info.index);
                         });

// The screen as the user first sees it: the frame over the staves, the
// names in their slots, the pointer blinking at the first chord.
TEST_F(ChordMakerTest, ShowsTheListOverTheEditor) {
  std::vector<DatabaseEntry> entries = Chords(12);
  entries[1].name = "";                        // shows as "M"
  entries[2].name = "Gmaj7#11";                // runs into the next column, where chord 13
  entries.push_back({"Am7b5", " 0 1 0 1 x"});  // covers its end
  writeDatabase(entries);
  backend.keepFrames(true);
  run("C<wait 2000>");
  const Screen& s = screen();
  std::vector<std::string> rows{"   ╔══Chord Maker" + Repeated("═", 54) + "╗  "};
  std::vector<std::string> texts(12, std::string(66, ' '));
  texts[0] = " [◄],[►],[↑],[↓] - Move" + std::string(24, ' ') + "[D] - Remove Chord ";
  texts[1] = std::string(9, ' ') + "[Enter] - Select" + std::string(20, ' ') + "[ESC] - Exit" +
             std::string(9, ' ');
  // Slot k's name at column 6 * ((k - 1) / 10) + 7, text index one less
  // than the column after the frame's "   ║ ".
  auto put = [&](int slot, const std::string& name) {
    Overlay(texts[(slot - 1) % 10 + 2], 6 * ((slot - 1) / 10) + 1, name);
  };
  for (int k = 1; k <= 13; ++k) put(k, k == 2 ? "M" : entries[k - 1].name);
  Overlay(texts[11], 61, "[Add]");
  for (int i = 0; i < 12; ++i) rows.push_back("   ║ " + texts[i] + "║  ");
  rows.push_back("   ╚" + Repeated("═", 67) + "╝  ");
  // The screen may have been caught with the pointer shown or not.
  const std::string pointerShown = "   ║ ►" + texts[2].substr(1) + "║  ";
  for (int row = 1; row <= 14; ++row) {
    const std::string shown = CellsText(s, row, 1, kFrameWidth);
    if (row == 4 && shown == pointerShown) continue;
    EXPECT_EQ(shown, rows[row - 1]) << "row " << row;
  }
  EXPECT_EQ(CellColours(s, 2, 6, 66), std::string(66, '3'));
  EXPECT_EQ(CellColours(s, 13, 62, 10),
            "fffff"
            "f3fff");
  EXPECT_EQ(CellColours(s, 5, 7, 5), "fffff");
  // Below the frame and right of it, the editor screen as it was.
  const std::vector<std::string> start = StartScreenRows();
  for (int row = 15; row <= 25; ++row) EXPECT_EQ(RowText(s, row), start[row - 1]) << row;
  for (int row = 2; row <= 14; ++row) EXPECT_EQ(CellsText(s, row, 75, 6), "      ") << row;
  // The pointer blinks at chord 1 while nobody presses a key.
  const std::vector<int> slots = pointerSlots();
  EXPECT_GE(slots.size(), 3u);
  EXPECT_EQ(std::count(slots.begin(), slots.end(), 1), static_cast<long>(slots.size()));
  int framesWithout = 0;
  for (const Screen& f : backend.frames()) {
    framesWithout += showsChordMaker(f) && CellsText(f, 4, 6, 1) == " ";
  }
  EXPECT_GE(framesWithout, 3);
}
}  // namespace
}  // namespace fretix::testing
