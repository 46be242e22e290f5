// "u" and Ctrl-R through the headless program: every kind of change taken
// back and made again, on the screen and in the document, the cursor put
// on what changed, the bound of the history, and what is not a change.
#include <string>
#include <string_view>
#include <vector>

#include "chord_fixture.h"
#include "core/screen_layout.h"
#include "editor_fixture.h"
#include "history_probe.h"
#include "work_file_bytes.h"

namespace fretix::testing {
namespace {

constexpr char kRedo[] = "<C-r>";
constexpr uint8_t kBlock = 219;

std::string Times(std::string_view keys, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += keys;
  return out;
}

int FirstDifference(const TabDocument& a, const TabDocument& b) {
  for (int i = 0; i < kCells; ++i) {
    if (a[i] != b[i]) return i;
  }
  return -1;
}

// Runs in a folder of its own holding a chord database and a work file to
// load, for the chord and file commands.
class UndoTest : public ChordScreenTest {
 protected:
  void SetUp() override {
    ChordScreenTest::SetUp();
    writeDatabase({{"G", "3 2 0 0 0 3"}, {"Am", "x 0 2 2 1 0"}});
    TabDocument other{};
    other[0] = "9";
    other[CellIndex(0, 3, 10)] = "p";
    other[CellIndex(6, 5, 67)] = "4";
    folder.write("other.ftx", FormatWorkFile(other));
  }

  TabDocument documentOf(std::string_view keys) {
    run(keys);
    return state().Document;
  }

  // The first thing on the visible staves that is not what the document
  // holds there (a text of one character, or "-" for an empty cell).
  std::string stavesMismatch() {
    for (int half = 0; half < 2; ++half) {
      const int staff = state().ViewTop + half;
      const int firstRow = half == 0 ? kUpperStaffRow : kLowerStaffRow;
      for (int s = 0; s < kStrings; ++s) {
        for (int c = 0; c < kColumns; ++c) {
          const TabCell& text = cell(staff, s, c);
          const ScreenPlace place{firstRow + s, kFirstCellColumn + c};
          const uint8_t shown = screen().charAt(place.row, place.col);
          if (place == cursor() && shown == kBlock) continue;
          const char wanted = text.empty() ? '-' : text[0];
          if (shown != static_cast<uint8_t>(wanted)) {
            return "row " + std::to_string(place.row) + " column " + std::to_string(place.col) +
                   " shows " + std::string(1, static_cast<char>(shown)) + ", the cell holds " +
                   std::string(1, wanted);
          }
        }
      }
    }
    return {};
  }

  // The cursor on cell i, with its staff in view.
  void expectCursorOn(int index) {
    const CellPlace place = PlaceOfCell(index);
    ASSERT_TRUE(place.staff == state().ViewTop || place.staff == state().ViewBottom())
        << "staff " << place.staff << " out of view at " << state().ViewTop;
    const int firstRow = place.staff == state().ViewTop ? kUpperStaffRow : kLowerStaffRow;
    EXPECT_EQ(cursor(), (ScreenPlace{firstRow + place.stringRow, kFirstCellColumn + place.column}));
  }
};

struct ChangeCase {
  const char* name;
  const char* before;  // keys that make the piece the change starts from
  const char* change;  // the keys of the one change
};

class EveryChangeTest : public UndoTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EveryChangeTest, UndoTakesItBackAndRedoMakesItAgain) {
  const ChangeCase& c = GetParam();
  const TabDocument before = documentOf(c.before);
  const TabDocument after = documentOf(std::string(c.before) + c.change);
  ASSERT_NE(before, after) << "the keys change nothing";
  const int first = FirstDifference(before, after);

  run(std::string(c.before) + c.change + "u");
  EXPECT_EQ(state().Document, before);
  expectCursorOn(first);
  EXPECT_EQ(stavesMismatch(), "");

  run(std::string(c.before) + c.change + "u" + kRedo);
  EXPECT_EQ(state().Document, after);
  expectCursorOn(first);
  EXPECT_EQ(stavesMismatch(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryChangeTest,
    ::testing::Values(ChangeCase{"Note", "12", "5"}, ChangeCase{"NoteOverANote", "12<Left>", "7"},
                      ChangeCase{"Mark", "7<Down>", "h"},
                      ChangeCase{"FreestyleEntryWhole", "3", "aab-c <Enter>"},
                      ChangeCase{"MeasureBar", "5<Down>7", "|"},
                      ChangeCase{"MeasureBarOnTheLowerStaff",
                                 "<Down><Down><Down><Down><Down><Down>4", "|"},
                      ChangeCase{"Space", "123<Left><Left>", " "},
                      ChangeCase{"SpaceOnABar", "|<Down>5<Up><Left>", " "},
                      ChangeCase{"Delete", "123<Left>", "<Del>"},
                      ChangeCase{"ChordWritten", "5<Right>", "C<Enter>"},
                      ChangeCase{"SecondChordWritten", "5", "C<Down><Enter>"},
                      ChangeCase{"EraseAll", "12<Down>h<PgDn>7", "ey"},
                      ChangeCase{"EraseAllByEnter", "<PgDn><PgDn>9", "e<Enter>"},
                      ChangeCase{"Load", "12", "lother<Enter>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tab of two systems as shared online, line ends as terminals paste them.
std::string TwoSystems(std::string_view lineEnd) {
  std::string out;
  for (const char* line : {"Intro", "e|--3--5--|", "B|--------|", "G|--0-----|", "D|--------|",
                           "A|--------|", "E|-----3--|", "", "e|-7h9----|", "B|--------|",
                           "G|--------|", "D|--------|", "A|--------|", "E|--------|"}) {
    out += line;
    out += lineEnd;
  }
  return out;
}

TEST_F(UndoTest, APasteIsOneChange) {
  const TabDocument before = documentOf("12<Down>");
  backend.type("12<Down>");
  backend.paste(TwoSystems("\r"));
  run("");
  const TabDocument pasted = state().Document;
  ASSERT_NE(pasted, before);
  // Both systems, on two staves, go back with one undo and come again
  // with one redo.
  ASSERT_FALSE(cell(1, 0, 3).empty());
  backend.type("12<Down>");
  backend.paste(TwoSystems("\r"));
  run("u");
  EXPECT_EQ(state().Document, before);
  expectCursorOn(FirstDifference(before, pasted));
  EXPECT_EQ(stavesMismatch(), "");
  backend.type("12<Down>");
  backend.paste(TwoSystems("\r"));
  run(std::string("u") + kRedo);
  EXPECT_EQ(state().Document, pasted);
  EXPECT_EQ(stavesMismatch(), "");
}

// A freestyle entry in Chord Mode writes every key into the one cell: one
// that ends on the text the cell had is no change, and an undo then takes
// back the note before it.
TEST_F(UndoTest, WritesThatEndWhereTheyBeganAreNoChange) {
  run("c8a58<Enter>u");
  for (const TabCell& text : state().Document) ASSERT_TRUE(text.empty());
  EXPECT_EQ(HistoryProbe::undoable(program.history), 0u);
}

TEST_F(UndoTest, APasteWithoutTabIsNoChange) {
  backend.type("12");
  backend.paste("just words - and -- dashes\r");
  run("u");
  EXPECT_EQ(state().Document, documentOf("1"));
}

TEST_F(UndoTest, ATextTabLoadedIsOneChangeWithItsName) {
  folder.write("riff.txt", TwoSystems("\n"));
  const TabDocument typed = documentOf("12");
  const TabDocument imported = documentOf("lriff.txt<Enter>");
  ASSERT_NE(imported, TabDocument{});
  run("12lriff.txt<Enter>u");
  EXPECT_EQ(state().Document, typed);
  EXPECT_EQ(state().CurrentFileName, "");
  EXPECT_EQ(stavesMismatch(), "");
  run(std::string("12lriff.txt<Enter>u") + kRedo);
  EXPECT_EQ(state().Document, imported);
  EXPECT_EQ(state().CurrentFileName, "riff.ftx");
  EXPECT_EQ(CellsText(screen(), 19, 59, 8), "riff.ftx");
  // Undo touches no file: no work file appears beside the text.
  EXPECT_FALSE(folder.entries().count("riff.ftx"));
}

TEST_F(UndoTest, FiftyUndosAndFiftyRedosComeBackToTheSamePiece) {
  // Fifty notes over both staves, every one a change.
  std::vector<std::string> notes;
  for (int i = 0; i < 50; ++i) {
    notes.push_back(std::string(1, static_cast<char>('0' + i % 10)) + (i % 7 == 6 ? "<Down>" : ""));
  }
  auto firstNotes = [&](int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += notes[i];
    return keys;
  };
  const std::string keys = firstNotes(50);
  const TabDocument typed = documentOf(keys);
  const std::string staves = ScreenText(screen(), 1, 14);

  // Part way back, the piece is the one typed so far.
  for (const int n : {1, 7, 30}) {
    const TabDocument partial = documentOf(firstNotes(50 - n));
    run(keys + Times("u", n));
    EXPECT_EQ(state().Document, partial) << n << " undos";
    EXPECT_EQ(stavesMismatch(), "") << n << " undos";
  }

  run(keys + Times("u", 50));
  for (const TabCell& text : state().Document) ASSERT_TRUE(text.empty());
  expectCursorOn(0);
  EXPECT_EQ(stavesMismatch(), "");

  run(keys + Times("u", 50) + Times(kRedo, 50));
  EXPECT_EQ(state().Document, typed);
  EXPECT_EQ(stavesMismatch(), "");

  // One more each way has nothing left to do.
  run(keys + Times("u", 51) + Times(kRedo, 51));
  EXPECT_EQ(state().Document, typed);
  EXPECT_EQ(stavesMismatch(), "");
}

TEST_F(UndoTest, ANewChangeAfterAnUndoDropsTheRedo) {
  run(std::string("123uu9") + kRedo + kRedo);
  TabDocument wanted{};
  wanted[0] = "1";
  wanted[1] = "9";
  EXPECT_EQ(state().Document, wanted);
  EXPECT_EQ(CellsText(screen(), 1, 5, 4), "19--");
  EXPECT_EQ(cursor(), (ScreenPlace{1, 7}));
  // What was dropped stays dropped; what is left still goes back.
  run(std::string("123uu9") + kRedo + "u");
  wanted[1].clear();
  EXPECT_EQ(state().Document, wanted);
}

TEST_F(UndoTest, UndoAfterALoadBringsBackThePieceAndItsName) {
  const TabDocument typed = documentOf("12<Down>h");
  const std::set<std::string> files = folder.entries();
  const std::string onDisk = folder.read("other.ftx");

  run("12<Down>hsfirst<Enter>lother<Enter>u");
  EXPECT_EQ(state().Document, typed);
  EXPECT_EQ(state().CurrentFileName, "first.ftx");
  EXPECT_EQ(CellsText(screen(), 19, 59, 14), "first.ftx     ");
  EXPECT_EQ(stavesMismatch(), "");
  // Undo touches no file.
  EXPECT_EQ(folder.read("other.ftx"), onDisk);
  EXPECT_EQ(folder.read("first.ftx"), FormatWorkFile(typed));

  run(std::string("12<Down>hsfirst<Enter>lother<Enter>u") + kRedo);
  EXPECT_EQ(state().Document, ParseWorkFile(onDisk));
  EXPECT_EQ(state().CurrentFileName, "other.ftx");
  EXPECT_EQ(CellsText(screen(), 19, 59, 14), "other.ftx     ");
  // The load's last cell is on staff 7: the cursor goes to the first.
  expectCursorOn(0);
  EXPECT_EQ(folder.entries().size(), files.size() + 1);  // first.ftx
}

TEST_F(UndoTest, UndoAfterEraseAllBringsBackThePieceAndNameButNotTheSettings) {
  const TabDocument typed = documentOf("c12<Down>5cssong<Enter>");
  run("c12<Down>5cssong<Enter>ey<F5>tt<Esc>u");
  EXPECT_EQ(state().Document, typed);
  EXPECT_EQ(state().CurrentFileName, "song.ftx");
  EXPECT_EQ(CellsText(screen(), 19, 59, 8), "song.ftx");
  EXPECT_EQ(state().SolverTolerance, 2);  // as the options left it after the restart
  EXPECT_EQ(state().AutoAdvance, -1);
  EXPECT_EQ(CellsText(screen(), 1, 79, 1), " ");
}

TEST_F(UndoTest, ASaveIsNoChangeAndKeepsItsName) {
  run("12ssong<Enter>u");
  TabDocument wanted{};
  wanted[0] = "1";
  EXPECT_EQ(state().Document, wanted);
  EXPECT_EQ(state().CurrentFileName, "song.ftx");
  EXPECT_EQ(CellsText(screen(), 19, 59, 8), "song.ftx");
}

struct UnsavedCase {
  const char* keys;
  bool unsaved;
};

class UnsavedAfterUndoTest : public UndoTest, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedAfterUndoTest, JudgedAgainstTheLastSaveOrLoad) {
  run(GetParam().keys);
  EXPECT_EQ(HasUnsavedChanges(state()), GetParam().unsaved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsavedAfterUndoTest,
    ::testing::Values(
        UnsavedCase{"12ssong<Enter>3u", false}, UnsavedCase{"12ssong<Enter>u", true},
        UnsavedCase{"12ssong<Enter>uu<C-r><C-r>", false}, UnsavedCase{"12ssong<Enter>3", true},
        UnsavedCase{"5lother<Enter>u", true}, UnsavedCase{"lother<Enter>12uu", false},
        UnsavedCase{"5u", false},
        // After an erase-all the empty piece has nothing to lose,
        // and an undo back to what was saved has nothing either.
        UnsavedCase{"12ssong<Enter>ey", false}, UnsavedCase{"12ssong<Enter>eyu", false},
        UnsavedCase{"12ssong<Enter>ey5", true}, UnsavedCase{"12ssong<Enter>ey5u", false},
        UnsavedCase{"12ssong<Enter>eyu3", true}, UnsavedCase{"12ssong<Enter>ey5eyuuu", false},
        UnsavedCase{"12ssong<Enter>ey5ssong<Enter>uu", true}, UnsavedCase{"12eyu", true}),
    [](const auto& info) { return CaseName(info.param.keys); });

struct ViewCase {
  const char* name;
  const char* keys;  // a note somewhere, then the view moved away from it
  int viewTop;       // after the undo
  ScreenPlace cursor;
};

class UndoViewTest : public UndoTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(UndoViewTest, TheViewComesToTheChangedCell) {
  const ViewCase& c = GetParam();
  run(std::string(c.keys) + "u");
  EXPECT_EQ(state().ViewTop, c.viewTop);
  EXPECT_EQ(cursor(), c.cursor);
  EXPECT_EQ(CellsText(screen(), 1, 74, 2), (std::to_string(c.viewTop + 1) + " ").substr(0, 2));
  EXPECT_EQ(stavesMismatch(), "");
  for (const TabCell& text : state().Document) ASSERT_TRUE(text.empty());
}

INSTANTIATE_TEST_SUITE_P(Places, UndoViewTest,
                         ::testing::Values(
                             // Staff 5 out of view below: it comes in as the lower staff.
                             ViewCase{
                                 "FromAbove",
                                 "<PgDn><PgDn><PgDn><PgDn><Down><Down>7<PgUp><PgUp><PgUp><PgUp>",
                                 3,
                                 {11, 5}},
                             // Staff 1 out of view above: it comes in as the upper staff.
                             ViewCase{"FromBelow", "<Right><Right>7<PgDn><PgDn><PgDn>", 0, {1, 7}},
                             // On screen already: the view stays.
                             ViewCase{"InView", "<PgDn><Down>7<Up>", 1, {2, 5}},
                             ViewCase{"LowerStaffInView",
                                      "<Down><Down><Down><Down><Down><Down><Down>7<Up><Up><Up>",
                                      0,
                                      {10, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, NothingToUndoOrRedoChangesAndDrawsNothing) {
  uint64_t start = program.screenDraws;
  run("5<Left>");
  const uint64_t draws = program.screenDraws - start;
  const TabDocument five = state().Document;
  struct Case {
    const char* keys;
    uint64_t moreDraws;  // than the note alone
  };
  // A first undo and its redo draw once each; the rest nothing.
  for (const Case& c : {Case{"5<Left>u<C-r>", 2}, Case{"5<Left>uu<C-r><C-r>", 2},
                        Case{"5<Left><C-r>", 0}, Case{"5<Left>u<C-r><C-r><C-r>", 2}}) {
    SCOPED_TRACE(c.keys);
    start = program.screenDraws;
    run(c.keys);
    EXPECT_EQ(program.screenDraws - start, draws + c.moreDraws);
    EXPECT_EQ(state().Document, five);
  }

  start = program.screenDraws;
  run("");
  const uint64_t startUp = program.screenDraws - start;
  start = program.screenDraws;
  run("u<C-r>u");
  EXPECT_EQ(program.screenDraws - start, startUp);
  EXPECT_EQ(ScreenText(screen()), Joined(StartScreenRows()));
  EXPECT_EQ(cursor(), (ScreenPlace{1, 5}));
  for (const TabCell& text : state().Document) ASSERT_TRUE(text.empty());
}

TEST_F(UndoTest, ADeleteIsAChangeOfItsOwn) {
  run("12<Left><Del>u");
  EXPECT_EQ(state().Document, documentOf("12"));
  run("12<Left><Del>uu");
  EXPECT_EQ(state().Document, documentOf("1"));
}

TEST_F(UndoTest, TwoDeletesTypedTogetherAreTwoChanges) {
  // On a help page the two run one after the other at one poll point,
  // with no command between them.
  const std::string keys = "123<Left><F1>{<Del><Left><Del>}<Esc>";
  TabDocument wanted = documentOf("1");
  ASSERT_EQ(documentOf(keys), wanted);
  run(keys + "u");
  wanted[1] = "2";
  EXPECT_EQ(state().Document, wanted);
  expectCursorOn(1);
  run(keys + "uu");
  wanted[2] = "3";
  EXPECT_EQ(state().Document, wanted);
  expectCursorOn(2);
  EXPECT_EQ(stavesMismatch(), "");
}

TEST_F(UndoTest, TheHistoryKeepsTheLastTenThousandChanges) {
  // In Chord Mode every key writes the same cell: 10,001 changes, the
  // first from empty to "1", then "2" and "3" by turns.
  const std::string keys = "c1" + Times("23", 5000);
  run(keys);
  ASSERT_EQ(cell(0, 0, 0), "3");
  run(keys + Times("u", 10001));
  EXPECT_EQ(cell(0, 0, 0), "1");
  EXPECT_EQ(HistoryProbe::undoable(program.history), 0u);
  EXPECT_EQ(HistoryProbe::redoable(program.history), 10000u);
  run(keys + Times("u", 10001) + Times(kRedo, 10001));
  EXPECT_EQ(cell(0, 0, 0), "3");
  EXPECT_EQ(HistoryProbe::undoable(program.history), 10000u);
}

}  // namespace
}  // namespace fretix::testing
