// The Chord Maker ("C"): its list, the pointer's moves, choosing a chord
// into the cursor column, removing chords, adding the cursor column as a
// new chord, and the database files it cannot use.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/editor_cycle.h"
#include "chord_fixture.h"
#include "chord_removal.h"
#include "music/chord_database.h"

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

// A case name for a run of key names: "<Right><Right><Down>" gives
// "Right2Down1", no keys "Enter".
std::string KeyCounts(const std::string& keys) {
  std::string out;
  std::string last;
  int count = 0;
  auto flush = [&] {
    if (count > 0) out += last + std::to_string(count);
  };
  for (std::size_t at = keys.find('<'); at != std::string::npos; at = keys.find('<', at + 1)) {
    const std::string name = keys.substr(at + 1, keys.find('>', at) - at - 1);
    if (name != last) {
      flush();
      last = name;
      count = 0;
    }
    ++count;
  }
  flush();
  return out.empty() ? "Enter" : out;
}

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

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.chords << " chords, " << c.keys << " to slot " << c.slot;
}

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
                                  KeyCounts(info.param.keys);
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

struct NoRemovalCase {
  const char* name;
  int chords;
  const char* keys;  // after "C"; each ends with the pointer back on chord 1 and Enter
};

void PrintTo(const NoRemovalCase& c, std::ostream* os) {
  *os << c.name;
}

class ChordNoRemovalTest : public ChordMakerTest,
                           public ::testing::WithParamInterface<NoRemovalCase> {};

// "d" removes nothing from a list of one chord, nor on the add entry, and
// "D" nowhere: no question, the database as it was.
TEST_P(ChordNoRemovalTest, RemovesNothing) {
  const NoRemovalCase& c = GetParam();
  writeDatabase(Chords(c.chords));
  const std::string before = folder.read("chrdbs.dat");
  backend.keepFrames(true);
  run(std::string("C") + c.keys);
  EXPECT_FALSE(everAsked());
  EXPECT_EQ(folder.read("chrdbs.dat"), before);
  EXPECT_FALSE(std::filesystem::exists(folder.name("chrdbs.old")));
  EXPECT_EQ(columnCells(0, 0), CellsOf(1));
}

INSTANTIATE_TEST_SUITE_P(Keys, ChordNoRemovalTest,
                         ::testing::Values(NoRemovalCase{"OneChord", 1, "d<Enter>"},
                                           NoRemovalCase{"OnTheAddEntry", 3, "<Up>d<Down><Enter>"},
                                           NoRemovalCase{"UpperCaseOnAChord", 3, "D<Enter>"},
                                           NoRemovalCase{"UpperCaseOnTheAddEntry", 3,
                                                         "<Up>D<Down><Enter>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChordMakerTest, RemovesTheChordAfterYesAndStartsOver) {
  writeDatabase(Chords(3));
  const std::string before = folder.read("chrdbs.dat");
  backend.keepFrames(true);
  // "d" on chord 2; arrows at the question do not change what is removed.
  run("C<Down>d<Down>y<wait 1000><Enter>");
  EXPECT_EQ(folder.read("chrdbs.dat"),
            DatabaseText({{"c1", FingeringOf(1)}, {"c3", FingeringOf(3)}}));
  EXPECT_EQ(folder.read("chrdbs.old"), before);
  // The list drawn again from the new database, the question still below it,
  // and the pointer back on chord 1, which Enter then chooses.
  bool redrawn = false;
  for (const Screen& f : backend.frames()) {
    redrawn |= showsChordMaker(f) && CellsText(f, 5, 7, 5) == "c3   " &&
               CellsText(f, 6, 7, 5) == "     " && CellsText(f, 23, 1, 19) == "Are You Sure? (y/n)";
  }
  EXPECT_TRUE(redrawn);
  EXPECT_EQ(columnCells(0, 0), CellsOf(1));
  // Writing the chord clears the message row.
  EXPECT_EQ(RowText(screen(), 23), "");
}

// Another program changes the database while the list is up, the pointer
// on chord 2 ("c2"): what it did, what "d" "y" or Enter then does.
struct ListChangeCase {
  const char* name;
  std::function<void()> meanwhile;  // in the test's folder
  const char* keys;                 // on chord 2
  std::vector<DatabaseEntry> after;
  std::string column;  // the cursor column afterwards, low E first
  bool refused;        // the list drawn anew with the reason, nothing done
};

void PrintTo(const ListChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class ChordListChangeTest : public ChordMakerTest,
                            public ::testing::WithParamInterface<ListChangeCase> {};

// Before a chord is removed or written, the database as it is now must
// still hold, at the pointer's place, the chord the list shows there;
// otherwise nothing is done, the list is drawn anew and says so until a key.
TEST_P(ChordListChangeTest, ActsOnlyOnTheChordTheListShows) {
  const ListChangeCase& c = GetParam();
  writeDatabase(Chords(3));
  backend.keepFrames(true);
  backend.type("C<Down>");
  backend.meanwhile(c.meanwhile);
  backend.type(std::string(c.keys) + "<wait 1000>");
  run("<Down><wait 1000>");
  EXPECT_EQ(folder.read("chrdbs.dat"), DatabaseText(c.after));
  EXPECT_EQ(columnCells(0, 0), c.column);
  constexpr char kChanged[] = "The list has changed; nothing done";
  // The list as the database has it now, the reason below it.
  bool told = false;
  for (const Screen& f : backend.frames()) {
    told |= showsChordMaker(f) && CellsText(f, 4, 7, 5) == (c.after[0].name + "   ").substr(0, 5) &&
            CellsText(f, 23, 1, 34) == kChanged && CellsText(f, 23, 35, 19) == std::string(19, ' ');
  }
  EXPECT_EQ(told, c.refused);
  if (c.refused) {
    // A key takes the reason away; the list stays.
    EXPECT_TRUE(showsChordMaker(screen()));
    EXPECT_EQ(RowText(screen(), 23), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChordListChangeTest,
    ::testing::Values(ListChangeCase{"RemovalAfterAnEarlierChordWent",
                                     [] { RemoveChordRecord(1); },
                                     "dy",
                                     {{"c2", FingeringOf(2)}, {"c3", FingeringOf(3)}},
                                     "......",
                                     true},
                      ListChangeCase{"WritingAfterAnEarlierChordWent",
                                     [] { RemoveChordRecord(1); },
                                     "<Enter>",
                                     {{"c2", FingeringOf(2)}, {"c3", FingeringOf(3)}},
                                     "......",
                                     true},
                      // The same name at the place, another fingering.
                      ListChangeCase{"WritingAfterTheChordWasReplaced",
                                     [] {
                                       RemoveChordRecord(2);
                                       RemoveChordRecord(2);
                                       AppendChordRecord({"c2", FingeringOf(7)});
                                     },
                                     "<Enter>",
                                     {{"c1", FingeringOf(1)}, {"c2", FingeringOf(7)}},
                                     "......",
                                     true},
                      ListChangeCase{"RemovalAfterTheListGotShorter",
                                     [] {
                                       RemoveChordRecord(2);
                                       RemoveChordRecord(2);
                                     },
                                     "dy",
                                     {{"c1", FingeringOf(1)}},
                                     "......",
                                     true},
                      // A chord added behind the list moves none of the chords shown.
                      ListChangeCase{
                          "RemovalAfterAChordWasAdded",
                          [] {
                            AppendChordRecord({"c4", FingeringOf(4)});
                          },
                          "dy",
                          {{"c1", FingeringOf(1)}, {"c3", FingeringOf(3)}, {"c4", FingeringOf(4)}},
                          "......",
                          false},
                      ListChangeCase{"WritingAfterAChordWasAdded",
                                     [] {
                                       AppendChordRecord({"c4", FingeringOf(4)});
                                     },
                                     "<Enter>",
                                     {{"c1", FingeringOf(1)},
                                      {"c2", FingeringOf(2)},
                                      {"c3", FingeringOf(3)},
                                      {"c4", FingeringOf(4)}},
                                     CellsOf(2),
                                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// The last chord is never removed, even when another program has removed
// all the others since the list showed them.
TEST_F(ChordMakerTest, TheLastChordStaysWhenTheOthersWentMeanwhile) {
  writeDatabase(Chords(2));
  backend.type("C");
  backend.meanwhile([] { RemoveChordRecord(2); });
  run("dy<wait 1000>");
  EXPECT_EQ(folder.read("chrdbs.dat"), DatabaseText({{"c1", FingeringOf(1)}}));
  EXPECT_EQ(CellsText(screen(), 23, 1, 34), "The list has changed; nothing done");
}

struct LeaveCase {
  const char* name;
  const char* keys;     // after "C"
  int chordsAfterward;  // in the database
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

class ChordMakerLeaveTest : public ChordMakerTest,
                            public ::testing::WithParamInterface<LeaveCase> {};

// Esc anywhere in the list and "n" at the question leave the Chord Maker
// with the document untouched; an Esc at the question does not answer it,
// but ends the Chord Maker once the list is back.
TEST_P(ChordMakerLeaveTest, LeavesWithTheDocumentUntouched) {
  const LeaveCase& c = GetParam();
  writeDatabase(Chords(3));
  run(std::string("7<Left>C") + c.keys);
  EXPECT_FALSE(showsChordMaker(screen()));
  EXPECT_EQ(columnCells(0, 0), ".....7");
  EXPECT_EQ(state().ChordPickIndex, 0);
  EXPECT_EQ(ChordDatabaseReader().count(), c.chordsAfterward);
  // The arrows pressed in the list did not move the cursor.
  EXPECT_EQ(cursor(), (ScreenPlace{1, 5}));
}

INSTANTIATE_TEST_SUITE_P(Keys, ChordMakerLeaveTest,
                         ::testing::Values(LeaveCase{"EscAtOnce", "<Esc>", 3},
                                           LeaveCase{"EscAfterMoves", "<Down><Right><Esc>", 3},
                                           LeaveCase{"EscOnTheAddEntry", "<Up><Esc>", 3},
                                           LeaveCase{"NoAtTheQuestion", "<Down>dn", 3},
                                           LeaveCase{"EscThenYesAtTheQuestion", "<Down>d<Esc>y",
                                                     2}),
                         [](const auto& info) { return std::string(info.param.name); });

// An Esc pressed in the editor before "C" does not close the list.
TEST_F(ChordMakerTest, AnEarlierEscDoesNotCancel) {
  writeDatabase(Chords(3));
  run("<Esc>C<Down><Enter>");
  EXPECT_EQ(columnCells(0, 0), CellsOf(2));
}

struct InsertCase {
  const char* name;
  std::string keys;  // to the cursor's place, before "C"
  int staff;
  int column;
  ScreenPlace cursorAfter;
};

void PrintTo(const InsertCase& c, std::ostream* os) {
  *os << c.name;
}

class ChordInsertTest : public ChordMakerTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(ChordInsertTest, WritesTheColumnAndMovesOn) {
  const InsertCase& c = GetParam();
  writeDatabase({{"G", "3 2 0 0 0 3"}});
  run(c.keys + "C<Enter>");
  EXPECT_EQ(columnCells(c.staff, c.column), "320003");
  EXPECT_EQ(cursor(), c.cursorAfter);
  const int firstRow = c.staff == 0 ? 1 : 9;
  for (int s = 0; s < 6; ++s) {
    const int row = firstRow + s;
    EXPECT_EQ(CellsText(screen(), row, c.column + 5, 1), std::string(1, "300023"[s])) << row;
    EXPECT_EQ(screen().cell(row, c.column + 5).attr, 14) << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, ChordInsertTest,
    ::testing::Values(
        InsertCase{"FirstColumn", "", 0, 0, {1, 6}},
        // Chord Mode does not hold the cursor.
        InsertCase{"InChordMode", "c<Down>", 0, 0, {2, 6}},
        InsertCase{"LastColumnOfTheUpperStaff", Times("<Right>", 67) + "<Down>", 0, 67, {10, 5}},
        InsertCase{"LastColumnOfTheLowerStaff",
                   Times("<Down>", 6) + Times("<Right>", 67),
                   1,
                   67,
                   {9, 71}}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanks in a fingering empty the cells under them, whatever they held.
TEST_F(ChordMakerTest, BlanksInAFingeringEmptyTheirCells) {
  writeDatabase({{"D", "    0 2 3 2"}});
  run(ColumnKeys("35hx1/") + "C<Enter>");
  EXPECT_EQ(columnCells(0, 0), "..0232");
  for (const int row : {5, 6}) {
    EXPECT_EQ(CellsText(screen(), row, 5, 1), "-") << row;
    EXPECT_EQ(screen().cell(row, 5).attr, 15) << row;
  }
  EXPECT_EQ(screen().cell(4, 5).attr, 14);
}

TEST_F(ChordMakerTest, AMissingDatabaseIsReported) {
  backend.keepFrames(true);
  run("C<wait 500>x<Right>5");
  EXPECT_TRUE(everShown(23, 37, "*File Not Found*"));
  EXPECT_FALSE(showsChordMaker(screen()));
  // The arrows move the cursor again, and keys reach the editor.
  EXPECT_EQ(state().ChordPickIndex, 0);
  EXPECT_EQ(cell(0, 0, 1), "5");
  EXPECT_FALSE(std::filesystem::exists(folder.name("chrdbs.dat")));
}

// A removal that cannot put its new copy in place changes nothing and says
// it is a write that failed; the arrows go back to moving the cursor.
TEST_F(ChordMakerTest, AFailedRemovalLosesNothing) {
  writeDatabase(Chords(3));
  const std::string before = folder.read("chrdbs.dat");
  std::filesystem::create_directories(folder.name("chrdbs.old/inside"));
  backend.keepFrames(true);
  run("C<Down>dy<wait 500>x<Right>5");
  EXPECT_TRUE(everShown(23, 37, "*Disk Error*"));
  EXPECT_FALSE(everShown(23, 37, "*File Not Found*"));
  EXPECT_EQ(folder.read("chrdbs.dat"), before);
  EXPECT_EQ(state().ChordPickIndex, 0);
  EXPECT_EQ(cell(0, 0, 1), "5");
}

// An [Add] whose rewrite fails: the question for the name goes with the
// error's message, and nothing of it stays on the row in later cycles.
TEST_F(ChordMakerTest, AFailedAddLeavesNothingOfItsQuestion) {
  writeDatabase(Chords(2));
  const std::string before = folder.read("chrdbs.dat");
  // A folder in the way of the old list stops the new one being put in place.
  std::filesystem::create_directories(folder.name("chrdbs.old/inside"));
  backend.keepFrames(true);
  run(std::string(ColumnKeys("x32010")) + "C<Up><Enter>yC7<Enter><wait 500>x<wait 500><Right>5");
  EXPECT_TRUE(everShown(23, 63, "[Length < 6]"));
  EXPECT_TRUE(everShown(23, 37, "*Disk Error*"));
  EXPECT_EQ(RowText(screen(), 23), "");
  EXPECT_EQ(folder.read("chrdbs.dat"), before);
  EXPECT_EQ(columnCells(0, 0), "x32010");
  EXPECT_EQ(cell(0, 5, 1), "5");
}

TEST_F(ChordMakerTest, AFullListAddsNothing) {
  writeDatabase(Chords(109));
  const std::string before = folder.read("chrdbs.dat");
  run("C<Up><Enter><Up><Enter>");
  // Still in the list, which says why: Enter then took the last chord.
  EXPECT_EQ(columnCells(0, 0), CellsOf(1));
  EXPECT_EQ(folder.read("chrdbs.dat"), before);
}

// A database longer than the list shows its first 109 chords; the rest
// are kept, and removing one brings the next into view.
TEST_F(ChordMakerTest, ALongDatabaseShowsItsFirstChords) {
  writeDatabase(Chords(112));
  backend.keepFrames(true);
  run("C<wait 1000>d<wait 1000>y<wait 1000>");
  bool before = false;
  bool after = false;
  for (const Screen& f : backend.frames()) {
    if (!showsChordMaker(f)) continue;
    const bool asked = CellsText(f, 23, 1, 19) == "Are You Sure? (y/n)";
    const bool full = CellsText(f, 12, 67, 5) == "c109 " && CellsText(f, 13, 67, 5) == "[Add]";
    const bool next = CellsText(f, 12, 67, 5) == "c110 " && CellsText(f, 13, 67, 5) == "[Add]";
    before |= !asked && full;
    after |= asked && next && CellsText(f, 4, 7, 5) == "c2   ";
  }
  EXPECT_TRUE(before);
  EXPECT_TRUE(after);
  EXPECT_EQ(ChordDatabaseReader().count(), 111);
}

// A column with a mark, an empty cell and a cell holding a blank (typed in
// freestyle), from the high E string down, in Chord Mode.
constexpr char kColumnToAdd[] = "ca <Enter><Down>1<Down><Down>2<Down>3<Down>xc";

TEST_F(ChordMakerTest, APasteAtTheChordNameTypesItsFirstLineWithinTheLimit) {
  writeDatabase(Chords(2));
  backend.type(std::string(kColumnToAdd) + "C<Up><Enter>y<wait 500>");
  backend.paste("Cadd9 and more\re|--3--|");
  run("<Enter>");
  EXPECT_EQ(
      folder.read("chrdbs.dat"),
      DatabaseText({{"c1", FingeringOf(1)}, {"c2", FingeringOf(2)}, {"Cadd9", "x 3 2   1  "}}));
  EXPECT_EQ(columnCells(0, 1), "......");  // the second line laid nothing
}

TEST_F(ChordMakerTest, AnAddedChordComesBackAsTheSameCells) {
  writeDatabase(Chords(2));
  backend.keepFrames(true);
  run(std::string(kColumnToAdd) + "C<Up><Enter>y<wait 500>C7<Enter>" + "<Right>C<Up><Up><Enter>");
  EXPECT_EQ(folder.read("chrdbs.dat"),
            DatabaseText({{"c1", FingeringOf(1)}, {"c2", FingeringOf(2)}, {"C7", "x 3 2   1  "}}));
  // The blank cell comes back empty; every other cell as it was.
  EXPECT_EQ(columnCells(0, 0), "x32.1 ");
  EXPECT_EQ(columnCells(0, 1), "x32.1.");
  // The question for the name showed the column's notes and the limit,
  // with the terminal's cursor where the name is typed.
  bool asked = false;
  for (const Screen& f : backend.frames()) {
    if (RowText(f, 23) ==
        " Chord = 'x321 '     Enter name for chord:? " + std::string(18, ' ') + "[Length < 6]") {
      asked = true;
      EXPECT_TRUE(f.textCursorVisible());
      EXPECT_EQ(f.cursorRow(), 23);
      EXPECT_EQ(f.cursorCol(), 45);
      EXPECT_EQ(CellsText(f, 1, 1, 4), " E +");
    }
  }
  EXPECT_TRUE(asked);
  EXPECT_EQ(RowText(screen(), 23), "");
  EXPECT_FALSE(screen().textCursorVisible());
}

// A column whose low strings hold what no fingering can hold at one place:
// a double quote (low E) and a key code of two bytes, F3 (A), both typed in
// freestyle. Those strings are stored blank; the others keep their places.
TEST_F(ChordMakerTest, CellsThatCannotBeStoredComeBackBlankTheOthersInPlace) {
  writeDatabase(Chords(2));
  run("c0<Down>1<Down>2<Down>3<Down>a<F3><Enter><Down>a\"<Enter>c"
      "C<Up><Enter>y<wait 500>Odd<Enter><Right>C<Up><Up><Enter>");
  EXPECT_EQ(cell(0, 5, 0), "\"");
  EXPECT_EQ(cell(0, 4, 0), std::string("\0=", 2));
  EXPECT_EQ(folder.read("chrdbs.dat"),
            DatabaseText({{"c1", FingeringOf(1)}, {"c2", FingeringOf(2)}, {"Odd", "    3 2 1 0"}}));
  EXPECT_EQ(columnCells(0, 1), "..3210");
  EXPECT_EQ(CellsText(screen(), 1, 6, 1), "0");
  EXPECT_EQ(CellsText(screen(), 4, 6, 1), "3");
  EXPECT_EQ(CellsText(screen(), 6, 6, 1), "-");
}

struct NameCase {
  const char* name;
  const char* keys;    // after the capture's question
  const char* stored;  // the new chord's name; nullptr when none is added
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

class ChordNameTest : public ChordMakerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ChordNameTest, TakesTheNameOrAddsNothing) {
  const NameCase& c = GetParam();
  writeDatabase(Chords(2));
  const std::string before = folder.read("chrdbs.dat");
  backend.keepFrames(true);
  run(std::string(ColumnKeys("x32010")) + "C<Up><Enter>" + c.keys + "<wait 1000>");
  if (c.stored) {
    EXPECT_EQ(
        folder.read("chrdbs.dat"),
        DatabaseText({{"c1", FingeringOf(1)}, {"c2", FingeringOf(2)}, {c.stored, "x 3 2 0 1 0"}}));
  } else {
    EXPECT_EQ(folder.read("chrdbs.dat"), before);
  }
  EXPECT_EQ(columnCells(0, 0), "x32010");
  EXPECT_EQ(RowText(screen(), 23), "");
  EXPECT_EQ(RowText(screen(), 24), "");
  EXPECT_EQ(CellsText(screen(), 1, 1, 4), " E +");
}

INSTANTIATE_TEST_SUITE_P(Names, ChordNameTest,
                         ::testing::Values(NameCase{"Short", "yC<Enter>", "C"},
                                           NameCase{"CutToFive", "yCmaj7#11<Enter>", "Cmaj7"},
                                           NameCase{"BackspaceTakesBack", "yCm<BS>6<Enter>", "C6"},
                                           NameCase{"BlanksAround", "y  C6 <Enter>", "C6"},
                                           NameCase{"QuotedWithAComma", "y\"C,G\"<Enter>", "C,G"},
                                           NameCase{"CommaAsksAgain",
                                                    "yC,G<Enter><wait 500>Cadd9<Enter>", "Cadd9"},
                                           NameCase{"EmptyName", "y<Enter>", nullptr},
                                           NameCase{"OnlyBlanks", "y   <Enter>", nullptr},
                                           NameCase{"EscAtTheName", "yCm<Esc>", nullptr},
                                           NameCase{"NoAtTheCapture", "n", nullptr},
                                           NameCase{"EscAtTheCapture", "<Esc>", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChordMakerTest, ARefusedNameSaysRedoFromStart) {
  writeDatabase(Chords(2));
  backend.keepFrames(true);
  run(std::string(ColumnKeys("x32010")) + "C<Up><Enter>yC,G<Enter>");
  EXPECT_EQ(RowText(screen(), 24), "Redo from start");
  // The prompt is back, empty, for the name to be typed again.
  EXPECT_EQ(CellsText(screen(), 23, 22, 24), "Enter name for chord:?  ");
  EXPECT_EQ(screen().cursorCol(), 45);
}

class PointerWaitTest : public ChordMakerTest, public ::testing::WithParamInterface<int> {};

// The blinking pointer never holds a key up: wherever in the blink Enter
// comes, the chord is in the column at the moment it arrives.
TEST_P(PointerWaitTest, AKeyIsTakenTheMomentItArrives) {
  writeDatabase(Chords(3));
  int64_t written = -1;
  const CycleFunction cycle = [&](Program& p) {
    EditorCycle(p);
    if (written < 0 && !cell(0, 5, 0).empty()) written = clock.nowMs();
  };
  backend.type("C<wait " + std::to_string(GetParam()) + "><Enter>");
  EXPECT_THROW(RunProgram(program, cycle), ScriptEnded);
  EXPECT_EQ(columnCells(0, 0), CellsOf(1));
  EXPECT_EQ(written, backend.lastArrivalMs());
}

// Enter arriving while the pointer shows and while it is hidden, in the
// first blink and in later ones.
INSTANTIATE_TEST_SUITE_P(AfterMs, PointerWaitTest, ::testing::Values(0, 100, 350, 450, 1234));
}  // namespace
}  // namespace fretix::testing
